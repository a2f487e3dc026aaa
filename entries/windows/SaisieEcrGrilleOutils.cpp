// The grid entry's tool windows seen from the sheet: an account taken from the chart, the manual lettering of the
// current account and what it changes in the entry being keyed, the journal print's period, the dossier's settings
// read again; and the form's cache of third parties (their codes and payment modes by account and source).
#include <algorithm>
#include <memory>
#include <string>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "entries/engine/IGenererEcriture.h"
#include "entries/forms/SaisieEcrStandard.h"
#include "entries/windows/SaisieEcrGrille.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"

namespace kel {

bool TSaisieEcrGrille::CompteChoisiDansPlan(const std::string& Compte) {
  TMemTable& f = *FFeuille;
  const bool surLigne = f.Active() && (f.State() == dsInsert || f.State() == dsEdit || !f.IsEmpty());
  const std::string code = Trim(Compte);
  bool ecrit = false;
  if (!code.empty() && surLigne) {
    if (f.State() == dsBrowse) f.Edit();
    f.FieldByName("CPT_CODE").SetAsString(code);
    f.FieldByName("LE_LIB").SetAsString(LibelleCompte(code));
    FVue.SelectionnerColonne("CPT_CODE", false);
    ecrit = true;
  }
  ChargerTiers();
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  return ecrit;
}

bool TSaisieEcrGrille::PreparerLettrage(std::string& Compte, int32_t& LeCode) {
  TMemTable& f = *FFeuille;
  if (f.Active() && (f.State() == dsEdit || f.State() == dsInsert)) {
    if (LigneVide())
      f.Cancel();
    else if (!PosterLigne() && !FAnnulee)
      return false;
  }
  Compte = FCompteCourant;
  if (Trim(Compte).empty()) {
    KelMessageDlg::Afficher("Aucun compte sélectionné !", mtWarning, mbOKSeul);
    return false;
  }
  TKELTable& comptes = *DataModuleBDDCompta().TableCOMPTE();
  if (!comptes.FindKey({Variant(Compte)})) throw EGestion("Fichier incorrect ");
  if (comptes.FieldByName("CPT_LETTRABLE").AsString() == "N") {
    KelMessageDlg::Afficher("Le compte en cours n'est pas lettrable !", mtWarning, mbOKSeul);
    return false;
  }
  LeCode = f.Active() && !f.IsEmpty() && !f.Eof() ? std::max(f.FieldByName("LE_CODE").AsInteger(), 0) : 0;
  return true;
}

void TSaisieEcrGrille::ApresLettrage(int32_t LeCode) {
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableLIGNE_ECRITURE(), DataModuleBDDCompta().TableECRITURE()});
  IGenererEcriture& g = *FGenererEcriture;
  ReporterLettrageGenerateur(g);
  const int32_t ecr = g.GetEcriture().ECR_CODE;
  if (g.GetNbLignes() > 0 && g.GetSolde() != Currency()) {
    // Reading the sheet again would drop the changes of the unbalanced entry: only its rows take the lettering.
    for (int32_t i = 0; i < g.GetNbLignes(); ++i) {
      const TLigneEcriture l = g.LLignes(i);
      if (l.LE_CODE <= 0) continue;
      ModifierLignes(
          ecr, [&](TMemTable& t) { return t.FieldByName("LE_CODE").AsInteger() == l.LE_CODE; },
          [&](TMemTable& t) {
            t.FieldByName("LE_LET").SetAsString(l.LE_LET);
            t.FieldByName("LE_LETP1").SetAsBoolean(l.LE_LETP1);
            t.FieldByName("LE_LET_PARTIEL").SetAsBoolean(l.LE_LET_PARTIEL);
            t.FieldByName("TMP_LET").SetAsString(l.LE_LET + (l.LE_LETP1 ? "*" : ""));
          });
    }
    CalculerTotauxEcriture(false);
  } else {
    if (!ChargerFeuille(true, LeCode, false)) return;
    FNumEcr = -2;
    ApresDefilement();
  }
}

TTiersBanquesSaisie& TSaisieEcrGrille::Tiers() {
  if (!FTiers) FTiers = std::make_unique<TTiersBanquesSaisie>();
  return *FTiers;
}

void TSaisieEcrGrille::ChargerTiers() { Tiers().Charger(); }

int32_t TSaisieEcrGrille::CodeTiers(const std::string& Compte, bool Dossier) { return Tiers().CodeTiers(Compte, Dossier); }

std::string TSaisieEcrGrille::ModeReglementTiers(const std::string& Compte) { return Tiers().ModeReglement(Compte); }

bool TSaisieEcrGrille::PeriodeEditionJournal(TDateTime& Debut, TDateTime& Fin) const {
  if (FJournal.empty() || FMois < 1 || FAnnee < 1) return false;
  const TDateTime debutExercice = FSaisieNP1 ? DebutExerciceNPlus(1) : FReglages.DebutExercice;
  const TDateTime finExercice = FSaisieNP1 ? FinExerciceNPlus(1) : FReglages.FinExercice;
  TMemTable& f = *FFeuille;
  if (!f.Active() || f.IsEmpty() || f.Eof()) {
    Debut = debutExercice;
    Fin = finExercice;
    return true;
  }
  Debut = LimiterAuMois ? EncodeDate(FAnnee, FMois, 1) : debutExercice;
  Fin = EncodeDate(FAnnee, FMois, DaysInAMonth(FAnnee, FMois));
  return true;
}

void TSaisieEcrGrille::ApresParametresDossier() {
  const TReglagesSaisieGrille lus = TReglagesSaisieGrille::LireDossier();
  FReglages.DateEditionDef = lus.DateEditionDef;
  FReglages.MultiDevise = lus.MultiDevise;
}

}  // namespace kel
