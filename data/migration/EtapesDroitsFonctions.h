// The update steps that grant new function rights in the firm commons: when a release guards a feature by a
// new function code, the profiles that held a related right receive it, so that users keep what they had.
// Every step runs one grant routine on a database object of its own connected to the commons of the
// environment; "ADMI" (and, except for TMajTDPE, "RIEN") never receive anything; a right already held is
// never inserted twice, so each step can run again.
#pragma once

#include <string>
#include <vector>

#include "data/migration/TExecuterDB.h"

namespace kel {

// What a grant gives: to each profile holding every right of Detenus (every profile holding any right when
// Detenus is empty), each code of Accordes missing from it, in order.
struct TOctroiDroits {
  std::vector<std::string> Detenus;
  std::vector<std::string> Accordes;
  // The profile "RIEN" is left out of the selection.
  bool ExclureRien = true;
  // The insertions collected first, then sent in one write block (closed also on failure).
  bool UnBloc = false;
};

// Connects "DB_MAJ_C_COMMUN" to the commons and runs each grant in order.
void AccorderDroitsFonctions(const std::vector<TOctroiDroits>& Octrois);

// Holders of "QGEN": "CDDI", "CGAS", "CGIM".
class TMajSecuriteFonctionQGEN : public TExecuterDB {
public:
  void Executer() override;
};
// Holders of "TDOS": "TDBQ".
class TMajSecuriteFonctionTDBQ : public TExecuterDB {
public:
  void Executer() override;
};
// Holders of "CTDC": "CVAL".
class TMajSecuriteFonctionCVAL : public TExecuterDB {
public:
  void Executer() override;
};
// Holders of "CTIE": "CTIM", in one write block.
class TMajSecuriteFonctionCTIM : public TExecuterDB {
public:
  void Executer() override;
};
// Holders of "QGEN": "QGTR", "QGEP", "QGAV", "QGRE".
class TMajSecuriteFonctionsPlaquette : public TExecuter {
public:
  void Executer() override;
};
// Holders of "CIIP": "CIPC".
class TMajSecuriteFonctionCIPC : public TExecuter {
public:
  void Executer() override;
};
// Every profile: "TDAS".
class TMajSecuriteFonctionTDAS : public TExecuterDB {
public:
  void Executer() override;
};
// Holders of "CCCG": "CCCC", "CCCF".
class TMajSecuriteFonctionsCreationCompte : public TExecuter {
public:
  void Executer() override;
};
// Every profile: "CCBD", "TPPE", "TPRT", "TDRV", "TDWJ".
class TMajSecuriteFonctionsDivers : public TExecuter {
public:
  void Executer() override;
};
// Holders of "CEDI", "RIEN" included: "TDPE".
class TMajTDPE : public TExecuter {
public:
  void Executer() override;
};
// Holders of "TDOS": "TDSU".
class TMajSecuriteFonctionTDSU : public TExecuterDB {
public:
  void Executer() override;
};
// Holders of "RTVA": "RMDT"; then holders of "RGIS": "RMDI".
class TMajSecuriteFonctionsModuleDeclaratif : public TExecuterDB {
public:
  void Executer() override;
};
// Holders of "CIRB": "CRRJ".
class TMajSecuriteFonctionCRRJ : public TExecuterDB {
public:
  void Executer() override;
};
// Holders of both "CDDI" and "QGEN": "CRDI".
class TMajSecuriteFonctionCRDI : public TExecuterDB {
public:
  void Executer() override;
};
// Holders of "CPLC": "CCCC", "CCCF", "CCCG", in one write block.
class TMajSecuriteFonctionsCreationCompteV2 : public TExecuter {
public:
  void Executer() override;
};
// Holders of "QGEN": "CIMD", "CIMR".
class TMajSecuriteFonctionCIMDCIMR : public TExecuterDB {
public:
  void Executer() override;
};

}  // namespace kel
