// The update steps of a dossier's revision base ("D_REVISION.MDB" of the dossier's folder): the group
// turnover of the value-added contribution, the VAT reconciliation lines rebuilt on the firm's codes and
// their revision dates, the emission standard of company vehicles, and fee-return amounts taken from expense
// accounts. Each is run by an "EXE=" line with Param the path of the base being updated, and connects a
// database object of its own, "DB_MAJ_D_REVISION", to it through InitBDDDossier with the codes of the
// base's folder; a refused connection raises EGestion "Erreur de connexion à la base <path> !".
//
// The dates of the dossier (end of the first open exercise, revision date) are read from the accounting
// base of the same folder; an error reading them is shown through the program's message box (a batch run
// goes on at once) and both dates stay empty.
#pragma once

#include "dossier/context/AssistantsORI.h"

#include "data/migration/TExecuterDB.h"
#include "foundation/KELListes.h"

namespace kel {

// From the exercise that ends in 2016 (DOS_FIN_EX0 of the open "DB_C_COMMUN"), the group turnover of year
// N-1 is reset, from 2017 that of N-2 too, from 2018 that of N-3.
class TMajCVAEInitMtGroupe : public TExecuter {
public:
  void Executer() override;
};

// The lines of RAPPROCHEMENT_TVA_OLD appended under the code of the firm ("DB_C_REVISION") that has their
// assistant, kind, start-or-end and sign (0 when none), unless the code is already there.
class TRecupererRapprochementTVA : public TExecuter {
public:
  void Executer() override;
};

// Codes 29 to 50 added; the empty revision dates of the deductible codes filled: the end of the first
// exercise for the codes the firm reads at the end, the revision date for the others.
class TMajDateRevORITVADecaiss : public TExecuterDB {
public:
  void Executer() override;
};

// The WLTP standard on the private cars and vans registered from 2020.
class TMajTVS2020 : public TExecuterDB {
public:
  void Executer() override;
};

// The detail amounts taken from entry lines of the third parties whose account (open "DB_D_COMPTA") is an
// expense account reset to 0; the amounts typed by hand are kept.
class TMajReinitCpt6DAS2 : public TExecuterDB {
public:
  void Executer() override;
};

// The natures of the invoices and credit notes assistant that FAC_NATURE_ECRITURE_VERS2 lacks, each at 20 %;
// the natures already there keep their rate.
class TInitNaturesFacturesAvoirs : public TExecuterDB {
public:
  void Executer() override;
};

// The firm's account parameters of the invoices and credit notes assistant (FAC_PARAM_COMPTE of the firm's
// revision base, Param): a row of the usual roots when the table has none; a row already there is kept.
class TInitParamCompteFacturesAvoirs : public TExecuterDB {
public:
  void Executer() override;
};

// The rows of the inventory-work control (CONTROLE_ORI_GEN) a dossier lacks: one per assistant of the catalogue
// and period (N, then N+1), on the tab of its kind (1 extra-accounting, 2 charges to pay and prepaid charges,
// 3 products to receive and prepaid products, 4 the others), never generated nor visaed; a row already there
// is kept as it is.
class TInitControleORIGen : public TExecuterDB {
public:
  void Executer() override;
  // The tab of an assistant's rows.
  static int32_t OngletORI(TCodeORI Code);
};

// The rows of one table that share a key its unique index is about to refuse, merged into one before the index
// comes (on the runner's base, server or file): each column of the kept row takes the first value the rows of
// the key hold (nulls and empty texts give way), the other copies go. A row with a null in the key is left.
class TFusionnerDoublons : public TExecuterDB {
public:
  void Executer() override;

protected:
  TFusionnerDoublons(std::string Table, std::vector<std::string> Cle) : FTable(std::move(Table)), FCle(std::move(Cle)) {}

private:
  std::string FTable;
  std::vector<std::string> FCle;
};

// TIC_GEN: one declaration per year and month.
class TFusionnerDoublonsTIC_GEN : public TFusionnerDoublons {
public:
  TFusionnerDoublonsTIC_GEN() : TFusionnerDoublons("TIC_GEN", {"TIC_GEN_ANNEE", "TIC_GEN_MOIS"}) {}
};

// TAXE_PRO: one establishment per code and kind.
class TFusionnerDoublonsTAXE_PRO : public TFusionnerDoublons {
public:
  TFusionnerDoublonsTAXE_PRO() : TFusionnerDoublons("TAXE_PRO", {"TP_ETA_CODE", "TP_TYPE"}) {}
};

}  // namespace kel
