// The load bridge: the entries through which the numeric routines reach the node-load store, its
// formulas, the line-load store, the keyed record store and the model's column caps. Every
// argument by reference; values are five floats at a node and three along a grid segment; i
// counts from 1 and index from 0; texts are a field and its length. An index or position
// outside its list gives zeros.
#pragma once

// ---- Node loads
void UPDATALOADSDATA(const int& source, const int& kind, const float& q1, const float& q2,
                     const float& q3, const float& q4, const float& q5, const int& node);
void ADDLOADSDATA(const int& source, const int& kind, const float& q1, const float& q2,
                  const float& q3, const float& q4, const float& q5, const int& node);
void GETLOADNUMBYNODENUM(const int& node, int& first, int& count);
void GETLOADDATABYNODENUMANDTYPE(const int& node, const int& key, float* values);
void GETLOADDATABYNUM(const int& index, int& key, float* values);
void DELLOADDATABYNODENUMANDTYPE(const int& source, const int& kind, const int& node);
void DELLOADDATABYNODENUM(const int& node);
int IFHAVEAPPNODELOAD();
void SORTLOADDATA();
void DELNODELOADDATA(const int& mode);
int NUMBEROFTYPENODELOAD();
int IGETTYPENODELOADGROPNUM();
int IGETTYPENODELOADGROP(const int& i);
void GETONETYPENODELOAD(const int& i, float* values, int& node, int& key);
// map has n entries: the new number of each old node, 0 for a node that goes.
void EXCHANGEADDNODELOAD(const int* map, const int& n);
void GETDESIGNLOADDATA(const int& node, const int& i, float* values);
// Zeros for i of 0 or less, else GETDESIGNLOADDATA.
void GETDHZ(const int& node, const int& i, float* values);

// ---- Formulas
void READCOMFORMULAFILE();
void CHOICECOMFORMULA();
void GETSELECTEDCOMFORMULATOTALNUM(int& count);
int NLOAD();
// The text, cut to the field and zero-terminated.
void GETSELECTEDCOMFORMULA(const int& i, char* text, int textLen);
void GETBRIEFCOMFORMULA(const int& i, char* text, int textLen);
int IGETFORMULANUMINFACT(const int& i);
// positions has room for the applicable count.
void GETEFLOADLIST(int& count, int* positions);

// ---- Line loads
void ADDLINELOADSDATA(const int& source, const int& kind, const float& q1, const float& q2,
                      const float& q3, const int& number);
void DELLINELOADDATA(const int& mode);
void DELLINELOADBYWAGNUMANDTYPE(const int& source, const int& kind, const int& number);
int IFHAVEAPPLINELOAD();
void SORTLINELOADDATA();
void GETLINELOADNUMBYMESHNUM(const int& number, int& first, int& count);
void GETLINELOADDATABYNUM(const int& index, int& key, float* values);
void GETLINELOADDATA(const int& number, const int& key, float* values);
void GETDESIGNLINELOADDATA(const int& number, const int& i, float* values);
int NUMBEROFTYPELINELOAD();
void GETONETYPELINELOAD(const int& i, float* values, int& number, int& key);
void EXCHANGEADDLINELOAD(const int* map, const int& n);
// Zeros for i of 0 or less, else GETDESIGNLINELOADDATA.
void GETXHZ(const int& number, const int& i, float* values);
// 1 when a line load lies on a grid segment ending at the node.
int IHAVENETLOADAROUNDNODE(const int& node);

// ---- Keyed records and column caps
// Nine words; nine zeros for a key the store does not hold.
void GETDJCS(const int& key, int* record);
void SETDJCS(const int& key, const int* record);
void COUNTCOLCAPIPBYCOL(const int& mode, const int& n, int* idx);
