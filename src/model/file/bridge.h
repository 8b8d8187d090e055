// Entries through which the numeric routines reach the component store, the section table and
// the strip-footing sections: every argument by reference, arrays from 1 (element k at [k - 1]),
// records as runs of int32 {section, node i, node j, key, extra}; kinds 1 to 7.
#pragma once

#include <cstdint>

// ---- Plan tables and model arrays, kept by address for the stores
void TRANSJANDATA(const std::int16_t* shortList, const std::int32_t* longList, const float* nodeXY);
void TRANSICOMDATA(const int* columns, const int* columnSizes, const int& columnCount,
                   const int& columnSizeCount, const int* footings, const int* footingTypes,
                   const int& footingCount, const int& footingTypeCount);
void TRANSCMPNTARRAY(const int* columnOfNode);
void TRANSTJARRAY(const int* footingOfNode);
void TRANSELVBDATA1(const float* slice);
void TRANSELVBDATA2(const float* slice);
void SET3DSTATE(const int& state);
// Column-section shapes from the column-section sizes: {2, 4, b, h} or {1, 72, b}.
void MAKESECSHAPES();

// ---- Components
void ADDHZCOMPONENTDATA(const int& kind, const int& nodeI, const int& nodeJ, const int& key,
                        const int& extra, const int& section, int& index, int& count);
int ADDQLCMPNTDATA(const int* record);
void VIEWITJDATA();
// Copies the record of component i of the kind; a kind outside 1 to 7 leaves it unchanged.
// C names: the suite's plan module reaches it by name.
extern "C" void GETENTITYDATA(const int& kind, const int& i, int* record);
void GETTJENTITYDATA(const int& i, int* record);
void GETWAENTITYDATA(const int& i, int* record);
void GETDLENTITYDATA(const int& i, int* record);
void GETLLENTITYDATA(const int& i, int* record);
void GETBANDENTITYDATA(const int& i, int* record);
void GETQLENTITYDATA(const int& i, int* record);
void GETFWAENTITYDATA(const int& i, int* record);
int GETHZCMPNTCOUNT(const int& kind);
void GETHZCOMPONENTNUM(const int& kind, const int& nodeI, const int& nodeJ, const int& key,
                       int& index);
void DELHZCOMPONENTDATABYLX(const int& kind, const int& section, int& count);
void SORTHZCOMPONENT(const int& kind);
void SETHZCMPNTRECORD(const int& kind, const int& i, const int& nodeI, const int& nodeJ,
                      const int& key, const int& extra, const int& section);
void DELQLCMPNT(const int& nodeI, const int& nodeJ, const int& key);
void DELSAMEHZCMPNT();
int COUNTQLCMPNT(const int& nodeI, const int& nodeJ, const int& key);
void DELALLHZCMPNT(const int& kind, int& count);
void DELALLWALLCMPNT();
void SETHZCMPNTSECZERO();
void GETTJMAXLENGTH(const int& kind, const int& i, const int& type, float& value);
// Width (kinds 1, 2, 5, 7) or height (kinds 3, 4, 6) of the section of component i.
void GETENTITYWORH(const int& kind, const int& i, int& value);
void SETHZCMPNTPAIR1(const int& key, const int& first, const int& second);
void GETHZCMPNTPAIR1(const int& key, int& first, int& second);
void SETHZCMPNTPAIR2(const int& key, const int& first, const int& second);
void GETHZCMPNTPAIR2(const int& key, int& first, int& second);

// ---- Strip-footing sections (queries of an absent section answer 0)
// The fourteenth value is not stored; the model file holds it as a real, older callers pass an
// integer.
void SETTJSECDATA(const int& number, const int& bwall, const int& kind, const int& b, const int& h,
                  const int& h1, const int& b1, const float& bottomElevation, const int& ec,
                  const int& zj, const int& gj, const int& wlzj, const int& wlgj,
                  const float& ignored, const int& hendl, const int& hendr);
void SETTJSECDATA(const int& number, const int& bwall, const int& kind, const int& b, const int& h,
                  const int& h1, const int& b1, const float& bottomElevation, const int& ec,
                  const int& zj, const int& gj, const int& wlzj, const int& wlgj,
                  const int& ignored, const int& hendl, const int& hendr);
void GETTJSECDATA(const int& number, int& bwall, int& kind, int& b, int& h, int& h1, int& b1,
                  float& bottomElevation, int& ec, int& zj, int& gj, int& wlzj, int& wlgj,
                  int& hendl, int& hendr);
void SETTJSECEXTRA(const int& number, const int& value);
int IGETTJSECKIND(const int& number);
int IGETTJSECBWALL(const int& number);
int IGETTJSECB(const int& number);
int IGETTJSECH(const int& number);
int IGETTJSECEC(const int& number);
int IGETTJSECHENDL(const int& number);
int IGETTJSECHENDR(const int& number);
int IGETTJSECH1ORWLH(const int& number);
int IGETTJSECB1ORWLB(const int& number);
int IGETTJSECZJORBTOP4(const int& number);
int IGETTJSECGJ(const int& number);
int IGETTJSECWLZJORHALL(const int& number);
int IGETTJSECWLGJORBTOP6(const int& number);
int IGETTJSECEXTRA(const int& number);
float GETTJSECVALUE8(const int& number);
void SETTJSECH(const int& number, const int& value);
void SETTJSECHENDL(const int& number, const int& value);
void SETTJSECHENDR(const int& number, const int& value);
void SETTJSECEC(const int& number, const int& value);
void SETTJSECBWALL(const int& number, const int& value);
// Copies WA(1..15) of a parametric section; the values are left unchanged for other sections.
void GETTJSECWA(const int& number, float* values);
void SETTJSECDATAEQUAL(const int& i, const int& j);
void TJSECDATAEQUALORNOT(const int& i, const int& j, int& result);
float GETTJSECBOTELV(const int& number);
float TJWIDTH(const int& i);

// ---- Walls and beam sections
void SETWALSECDATA(const int& i, const float& thickness);
float WALL(const int& i);
void SETFWALSECDATA(const int& i, const float& thickness);
void GETFWALSECDATA(const int& i, float& thickness);
float FWA(const int& i);
void SETFWALLSECDATAEQUAL(const int& i, const int& j);
void SETFBEAMDATA(const int& i, const int& b, const int& h, const int& bottomWidth,
                  const int& flange1, const int& flange2, const float& bottomElevation,
                  const int& value7);
void GETFBEAMDATA(const int& i, int& b, int& h, int& bottomWidth, int& flange1, int& flange2,
                  float& bottomElevation, int& value7);
void SETFBEAMSECDATAZERO(const int& i);
void SETFBEAMSECDATAEQUAL(const int& i, const int& j);
void FBEAMSECDATAEQUALORNOT(const int& i, const int& j, int& result);
void SETLBEAMDATA(const int& i, const int& b, const int& h, const int& bar1, const int& bar2,
                  const float& elevation);
void GETLBEAMDATA(const int& i, int& b, int& h, int& bar1, int& bar2, float& elevation);
void SETLBEAMSECDATAZERO(const int& i);
void SETLBEAMSECDATAEQUAL(const int& i, const int& j);
void LBEAMSECDATAEQUALORNOT(const int& i, const int& j, int& result);
void SETQBEAMDATA(const int& i, const int& b, const int& h, const int& bar1, const int& bar2,
                  const float& elevation);
void GETQBEAMDATA(const int& i, int& b, int& h, int& bar1, int& bar2, float& elevation);
void SETQBEAMSECDATAZERO(const int& i);
void SETQBEAMSECDATAEQUAL(const int& i, const int& j);
void QBEAMSECDATAEQUALORNOT(const int& i, const int& j, int& result);
float GETCMPNTTOPELV(const int& kind, const int& section);
// The model's wall-add flag (1: walls are widened by their first brick step).
void GETWALLADD(int& value);

// ---- Entries whose work belongs to the component kinds, their node stars and outlines; they
// are defined where those are built.
void GENJWAL(const int& kind);
void DRWCMPNT(const int& kind, const int& i);
void GETHCMAXLENGTH(const int& kind, const int& i, const int& type, float& value);
void GETCMPNTQXJD(const int& kind, const int& i, float* x, float* y);
void GETFBEAMXY(const int& i, float* x, float* y);
extern "C" void GETFBEAMXYANDAW(const int& i, const int& side, const int& position, float& x,
                                float& y, float& angle);
void GETFBEAMXYANDAWINGROUP(const int& v1, const int& v2, const int& v3, const int& v4, float& x,
                            float& y, float& angle);
// The outline without free-end extension: the arc centre (x, y) and the 13 pairs of the outline
// record (26 values).
void GETCMPNTOUTLINE(const int& kind, const int& i, float* centre, float* pairs);
