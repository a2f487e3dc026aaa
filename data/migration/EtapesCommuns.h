// The update steps of the firm-level bases (commons, accounting commons, payroll commons) that change a
// file base's physical structure: the firm code widened to ten characters, the extra-accounting code of a
// dossier's accounting base widened to 32, and the kept copy and compaction of a base.
//
// Each works on the base the runner hands it (the script that names it decides which). They are written for
// the Jet-file store: on a server base the client component makes the structure, so they only trace.
#pragma once

#include "data/migration/TExecuterDB.h"

namespace kel {

// CAB_CODE of CABINET, DOSSIER, BANQUE and DOSSIER_COLLABORATEUR_SECURITE widened to ten characters (the
// old column kept as CAB_CODE_1), their indexes and the cascaded relation "CABINETDOSSIER" made again and
// the security control row reset, under the safety frame.
class TMajCodeCab10Commun : public TExecuterDB {
public:
  void Executer() override;
  void ActionMajBDD();
};

// The same for KEL_BANQUE, CABINET_PARAMETRE, EDI2561 and GEN_EDI_TDFC of the accounting commons.
class TMajCodeCab10Compta : public TExecuterDB {
public:
  void Executer() override;
  void ActionMajBDD();
};

// The same for CABINET_PARAMETRE, CONTACT_EMETTEUR and GENERATION_DADSU of the payroll commons.
class TMajCodeCab10Paie : public TExecuterDB {
public:
  void Executer() override;
  void ActionMajBDD();
};

// EC_CODE of EXTRA_COMPTABLE widened to 32 characters (the old column kept as EC_CODE_13) unless it already
// is; no safety copy: a failure leaves the base as far as it got.
class TCorrigerEccode : public TExecuterDB {
public:
  void Executer() override;
};

// On a server base (the MySQL engine), every table the server keeps in MyISAM converted to InnoDB, whose
// transactions undo a write block or an entry that fails (a MyISAM table keeps what a failed block wrote,
// and its rows applied before a refused one). Nothing on a file base, nor on a table already converted: the
// step can run again. A table the server refuses to convert stays as it is, its error reported.
class TConvertirTablesInnoDB : public TExecuterDB {
public:
  void Executer() override;
};

// The base file copied beside itself as "<base>.AOK" (an older copy replaced), then compacted.
class TMajCompacterBase : public TExecuterDB {
public:
  void Executer() override;
};

// The account categories of the section "@CATEGORIE" of the data file written into CATEGORIE of the
// accounting commons being updated, each with the roots its reference plan knows (the others reported); a
// category already there takes the new roots unless its roots were emptied. For a firm working with the
// client component, the web copy's `categorie` is made anew from the table.
class TMajCategorie : public TExecuterDB {
public:
  void Executer() override;
};

// The CO2 caps of passenger vehicles of 2017 to 2021 and the protected row of 01/06/2004 (PlafondsCO2Legaux.h of
// structures/) added to PLAFOND_CO2 of "DB_C_COMPTA", standard scale, each row once.
class TMajPlafond : public TExecuterDB {
public:
  void Executer() override;
};

// The recognition keywords delivered in the programs folder ("ROXA_<kind>", CP1252, name found without regard
// to letter case) written into ROXA of "DB_C_COMPTA" while it is empty.
class TMajRoxa : public TExecuterDB {
public:
  void Executer() override;
};

// ROXA of the accounting commons being updated copied into the web copy's `roxa`, made anew, for a firm
// working with the client component.
class TMajRoxaMySQL : public TExecuterDB {
public:
  void Executer() override;
};

// The dossiers' legal-form codes of the commons file of the environment converted to the newer codes.
class TMajConvStatut : public TExecuterDB {
public:
  void Executer() override;
};

// In the dossier accounting base being updated: the extra-accounting labels "ZZZ" and "M." become "AUTR"
// and "M", and the member companies' legal-form codes are converted.
class TMajConvLibExtraStatutSocMembres : public TExecuterDB {
public:
  void Executer() override;
};

// The agricultural reference chart "AGR" of the commons file of the environment brought to its newer roots:
// old labels replaced (a label the user changed is kept), the former roots deleted while "207" is there,
// the new roots added while "2070" is missing.
class TMajRacineRefAGR : public TExecuter {
public:
  void Executer() override;
};

// The reference roots of every chart but "BIC" copied into RACINE_REFERENCE_NPC of the commons file.
class TMajRacineReferenceNPC : public TExecuterDB {
public:
  void Executer() override;
};

// Each year-end assistant's parameter table of the revision commons file given one new-chart row: the
// classic row's accounts with the new chart's own accounts (a former new-chart row replaced).
class TMajORI_NPC : public TExecuterDB {
public:
  void Executer() override;
};

// The apprenticeship-tax charge roots "6312", "6335" of the revision commons file become "6333", "6335".
class TMajTaxeApprentissageNPC : public TExecuterDB {
public:
  void Executer() override;
};

// A dossier on the notaries' chart ("NOT") does not use the new chart: its flag is cleared and its
// "ANC202206" extra-accounting values deleted.
class TMajDesactiverNPCDossierNOT : public TExecuter {
public:
  void Executer() override;
};

// The complementary-menu files of the commons folder ("complementcompta.kel", "ComplementPaie.kel")
// written into MENU_COMPLEMENTAIRE of the commons file while it is empty.
class TMajMenuComplementaireNivCommun : public TExecuter {
public:
  void Executer() override;
};

// The obsolete "Jet.kel" and "AccessVR.kel" of the commons folder deleted.
class TMajSupprFicKEL : public TExecuterDB {
public:
  void Executer() override;
};

}  // namespace kel
