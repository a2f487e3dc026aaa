// The update steps of a dossier's accounting base ("D_COMPTA.MDB" of the dossier's folder) and, for the
// tiles and passwords, of its payroll bases: the data a new layout holds in new columns or tables (statement
// rows of the reconciliation dates, member number, reminder levels, default tiles, the dossier password in
// the dossier files), the values the script set aside in saved "TMP_" columns, corrections of data held in
// an older form, and the account notes moved into their tables. Each is run by an "EXE=" line with Param the
// path of the base being updated.
//
// Unless said otherwise, a step connects a database object of its own, "DB_MAJ_D_COMPTA", to Param through
// InitBDDDossier with the codes of the base's folder and without version check; a refused connection raises
// EGestion "Erreur de connexion à la base <path> !". Every step can run again and changes nothing more.
#pragma once

#include <span>
#include <string>

#include "data/migration/TExecuterDB.h"
#include "foundation/KELListes.h"

namespace kel {

// ---- New data of a new layout -----------------------------------------------------------------------------

// A statement row (balance 0) of RELEVE_BQ for each reconciliation date and journal of the entry lines, and
// of the archived lines reconciled after the end of the first open exercise, that has none yet.
class TRecupDateRappro : public TExecuter {
public:
  void Executer() override;
};

// An empty PAR_NUMADH takes the member number of the dossier's first line with an approved management body
// ("OGA") in LISTE_DOSSIER of the accounting commons.
class TTransfertLISTE_DOSSIERVersPARAMETRE : public TExecuter {
public:
  void Executer() override;
};

// When customer reminders follow the firm's dossiers, each customer account takes the reminder level of the
// commons' dossier whose customer account it is (0 for an empty level); other accounts keep theirs.
class TMajRecupDOS_NIV_REL : public TExecuter {
public:
  void Executer() override;
};

// The default dashboard tiles of a base whose TUILE is empty, through "DB_MAJ_TUILE"; a base holding one
// tile keeps its own.
class TAjouterTuileParDefaut : public TExecuter {
protected:
  void AjouterTuiles(std::span<const char* const> Actions);
};
class TAjouterTuileParDefautD_Compta : public TAjouterTuileParDefaut {
public:
  void Executer() override;
};
class TAjouterTuileParDefautD_Paie : public TAjouterTuileParDefaut {
public:
  void Executer() override;
};

// Run from the commons' script: the stored (scrambled) password of every protected dossier copied as it is
// into PAR_MDP of its accounting file and payroll files, each then given the dossier-file protection. The
// files are found without regard to letter case in the dossier's folders; a file whose protection fails is
// reported ("Erreur changement du mot de passe : ...") and the others go on. The password is never
// deciphered, shown or traced.
class TTransfertMDPDossierDansMDB : public TExecuter {
public:
  void Executer() override;
};

// ---- Saved columns of the script ------------------------------------------------------------------------

// Each lettering column still empty on every row takes its saved "TMP_" column (entry lines, archived
// lines, accounts); a table where one row holds a code is left alone.
class TRecupLettrage5Caracteres : public TExecuterDB {
public:
  void Executer() override;
};

// Empty account labels take their saved label, trimmed; on a base updated from version 347 by a script
// declaring 348, the empty lettering codes take their saved codes.
class TMajCptLibLet : public TExecuterDB {
public:
  void Executer() override;
};

// ---- Data held in an older form --------------------------------------------------------------------------

// The amounts of the standard-entry lines (LIGNE_TYPE.LT_MONTANT of a dossier's or the firm's accounting base),
// turned from a number column into text by the script: a plain number written with "." as its decimal mark
// ("100.5", "-3.0") is written with "," as the formulas are; formulas and other texts are left as they are.
// Through the runner's objects: its DAO database on a file base, DataBaseMAJ_SQL on a server base.
class TMontantsLignesTypeEnTexte : public TExecuterDB {
public:
  void Executer() override;
};

// The flag PARAMETRE.PAR_ASSOCIE_QUIB of a file base whose settings table still has that name, kept as text, made
// 1 where it held a Boolean's text ("1", "-1", "True", "Vrai", "O", "Oui") and 0 anywhere else, before the script
// makes the column a Boolean. Under its current name (PARAMETRE_COMPTA) the table's flag is a Boolean already; a
// server base's column is the client component's: both are left as they are.
class TDrapeauAssociesQuibEnBooleen : public TExecuterDB {
public:
  void Executer() override;
};

// The basket-check flags folded into the status (6) and check columns, through the runner's DAO objects of
// a file base (a server base has none: the step fails and is reported).
class TMajSuppChampsECR_HE_VERIF_PANIERE : public TExecuterDB {
public:
  void Executer() override;
};
// The row of counter key 0 of ARCHIVAGE written again under a new key.
class TMajTableArchivage : public TExecuterDB {
public:
  void Executer() override;
};
// The same for INFOS_MODELE.
class TMajTableInfosModele : public TExecuterDB {
public:
  void Executer() override;
};
// The obsolete selections "C2900", "C2901" and "C2902" of the booklet models deleted.
class TMajModel2021 : public TExecuter {
public:
  void Executer() override;
};
// The accounts whose entry lines use the free fields marked (CPT_CH_LIBRE1, CPT_CH_LIBRE2), at most 150
// accounts per statement.
class TMajCptChampLibre : public TExecuterDB {
public:
  void Executer() override;
};
// Social levies of 17.2 % on the dividends paid from 2018.
class TMaj27772018 : public TExecuter {
public:
  void Executer() override;
};
// The check boxes of the buildings of a property company turned into the codes of their four groups.
class TMajConversionInfosImmeubles : public TExecuterDB {
public:
  void Executer() override;
};
// The stored dossier password copied as it is into an empty PAR_MDP (accounting base; payroll base through
// "DB_MAJ_D_PAIE").
class TMajMdpParamCompta : public TExecuterDB {
public:
  void Executer() override;
};
class TMajMdpParamPaie : public TExecuterDB {
public:
  void Executer() override;
};

// ---- Settings and corrections ------------------------------------------------------------------------------

// Print settings of the annual file whose name runs past 125 characters deleted.
class TMajDoublonDossierAnnuel : public TExecuterDB {
public:
  void Executer() override;
};
// Reciprocal-account links without a firm take the dossier's firm.
class TMajCabinetReciprocite : public TExecuterDB {
public:
  void Executer() override;
};
// The matching details of reciprocal accounts take the link number of their account code.
class TMajTransfertCRCodeDetailCRPointage : public TExecuter {
public:
  void Executer() override;
};
// PAR_LET_PARTIEL in its one-letter form ("O", "N", "C") from the saved flag and the firm's default (read
// through the open "DB_C_COMPTA").
class TMajGestLettragePartiel : public TExecuter {
public:
  void Executer() override;
};
// A first exercise with a start date and no currency is in euros.
class TMajControlePAR_MON_EX1 : public TExecuter {
public:
  void Executer() override;
};
// On a dossier held on a MySQL server only: the flags the query builder set on the entries input from 1 June
// to 30 July 2023 cleared, and its zero dates and empty dates made 0.
class TMajCorrectionKELQueryBuilder : public TExecuter {
public:
  void Executer() override;
};
// The corporate-tax line "WL2" of the open "DB_D_REVISION" taken from the extra-accounting value
// "BIC_2058A_WL2" of the open "DB_D_COMPTA" when it is above zero and the line does not exist.
class TMajExtraComptableWL2 : public TExecuter {
public:
  void Executer() override;
};

// ---- Account notes ----------------------------------------------------------------------------------------

// The notes of the account columns and of ARCHIVAGE_NOTES moved into NOTES_COMPTE and NOTES_CAL_COMPTE, all
// written in one write block once gathered; a base whose note tables hold a row is left alone. Note texts
// keep their characters (double quotes included).
class TMajNotesComptes : public TExecuter {
public:
  void Executer() override;
};
// Client notes of the current exercise: one per account is kept (the first read by account, then code),
// blank ones and the later ones of an account deleted.
class TMajNettoyageNotesClient : public TExecuter {
public:
  void Executer() override;
};

}  // namespace kel
