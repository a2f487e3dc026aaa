// The update steps of a dossier accounting base's reference data and VAT settings: partners' account,
// groupings, units and analytic flags left empty by older versions; the boxes of the VAT returns each VAT
// code and account goes to, renumbered with the returns (2014 rates, 2022 and 2023 CA3 forms); the regime
// of the stored returns and the dossier's VAT due day. Each is run by an "EXE=" line with Param the path of
// the dossier accounting base, on an object of its own "DB_MAJ_D_COMPTA" connected through InitBDDDossier
// ("Erreur de connexion à la base <path> !" when refused).
#pragma once

#include <string>

#include "data/migration/TExecuterDB.h"
#include "foundation/KELListes.h"

namespace kel {

// Partners without account get the partners' current account 457, padded with "0" to the account length
// (the dossier's, else the firm's, else none).
class TMajCptAssocie : public TExecuter {
public:
  void Executer() override;
};
// The grouping rows the chart of accounts uses and lacks.
class TMajRegroup : public TExecuter {
public:
  void Executer() override;
};
// A unit row (code in upper case) for each quantity unit of the entry lines.
class TMajUnite : public TExecuter {
public:
  void Executer() override;
};
// The analytic flag of the accounts without one, from the dossier's analytic settings by account class.
class TMajAnaCpt : public TExecuter {
public:
  void Executer() override;
};

// The CA3 and CA12 boxes of the existing codes by rate and old box (19.6 % and 7 % become 20 % and 10 %).
class TMajCodeTVA2014 : public TExecuter {
public:
  void Executer() override;
};
// The CA3 and CA12 boxes of every code of the new rates that has a collected-VAT account.
class TMajCodeTVA201403 : public TExecuter {
public:
  void Executer() override;
};
// The exemption column of form OGBIC03 "[6] Exo" becomes "[8] Exo".
class TMajColOGCodeTVAExo : public TExecuter {
public:
  void Executer() override;
};
// The stored VAT returns without regime get the dossier's.
class TMajCerfaTVADosReg : public TExecuter {
public:
  void Executer() override;
};

// The CA3 boxes of the 2022 form, on the VAT codes and the accounts.
class TMajTVA2022Ca3 : public TExecuterDB {
public:
  void Executer() override;
};
// The CA3 boxes of the 2023 form, on the VAT codes.
class TMajTVA2023Ca3 : public TExecuterDB {
public:
  void Executer() override;
};
// The due day of the last stored VAT return ("JOUR") written as the dossier's due day in the commons when
// it is an accepted day and the dossier has none yet.
class TMajJourEcheanceTVA : public TExecuter {
public:
  void Executer() override;
};

}  // namespace kel
