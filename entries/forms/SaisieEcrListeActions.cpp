// The standard entry form's commands on the stored entries of its list: the pop-up's state, the correction, the
// deletion and the copy of the selected entries; and the dossier's header (see SaisieEcrStandard.h).
#include "entries/forms/SaisieEcrStandard.h"

#include <algorithm>

#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "entries/engine/ErreursEcriture.h"
#include "entries/engine/GenererEcriture.h"
#include "entries/engine/SuppressionEcriture.h"
#include "entries/forms/SaisieEcr.h"
#include "entries/forms/VisuEcr.h"
#include "foundation/Conversions.h"
#include "foundation/KELCodes.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

const char* const MessageDateEditionDefinitive =
    "La date de l'écriture ne peut être inférieure à la date d'édition définitive !";

bool Confirmer(const std::string& Question, TMsgDlgButtons Boutons) {
  const int r = KelMessageDlg::Afficher(Question, mtConfirmation, Boutons);
  return r == mrYes || r == mrOk;
}

// The date of the list's current row (0 when its day does not make a date).
TDateTime DateLigneListe(TKELQuery& q) {
  return DateLigneVisu(q.FieldByName("ECR_ANNEE").AsInteger(), q.FieldByName("ECR_MOIS").AsInteger(),
                       q.FieldByName("LE_JOUR").AsInteger());
}

// On or before the definitive editions (none recorded: never).
bool AvantEditionDefinitive(TDateTime Date) {
  const TDateTime def = DateEditionDefinitive();
  return def != 0 && Date <= def;
}

// Whether the row's entry may be changed, as the engine's check says, read from the row without its warnings (the
// pop-up is prepared at each right-click; the command itself goes through the engine's checks).
bool EcritureModifiableSansMessage(TKELQuery& q) {
  if (!Trim(q.FieldByName("ECR_COL_BLOQUE").AsString()).empty()) return false;
  if (!q.FieldByName("ECR_DATE_VAL").IsNull()) return false;
  if (!Trim(q.FieldByName("ECR_ENCOURS").AsString()).empty()) return false;
  if (DataModuleBDDCommun().ModeAccesClient() && BlocageEntrepriseActif()) {
    const int32_t a = q.FieldByName("ECR_ANNEE").AsInteger(), m = q.FieldByName("ECR_MOIS").AsInteger();
    TDateTime fin = 0;
    if (TryEncodeDate(m == 12 ? a + 1 : a, m == 12 ? 1 : m + 1, 1, fin) && fin - 1 <= DateBlocageEntreprise())
      return false;
  }
  return true;
}

}  // namespace

TSaisieEcrStandard::TEnteteDossier TSaisieEcrStandard::EnteteDossier() {
  TEnteteDossier e;
  e.DateRevision = "(Révision au " + DateToStr(DateRevision()) + ")";
  e.Code = CodeDossierEnCours();
  e.Exercice = DateToStr(DebutExercice()) + " - " + DateToStr(FinExercice());
  if (const std::string nom = NomDossier(); !nom.empty()) e.RaisonSociale = " - " + nom;
  return e;
}

TEtatMenuListe TSaisieEcrStandard::EtatMenuListe(bool PressePapierTexte) const {
  TEtatMenuListe e;
  if (JournalTrouve() && TableJournal().FieldByName("JNL_TYPE").AsString() == "B")
    e.LibelleNote = "Note de la ligne d'écriture...";
  e.Coller = PressePapierTexte && AutoriserFonction("CSAI");
  TKELQuery& q = *FQuery;
  if (!q.Active() || q.IsEmpty() || q.FieldByName("ECR_CODE").AsInteger() == FNumEcr) return e;
  const bool sansLigne = NbLignesSaisies() == 0;
  e.Supprimer = sansLigne && EcritureModifiableSansMessage(q);
  e.Modifier = sansLigne && LstEcrCodeSelect.size() == 1;
  e.ModifierDteJnl = sansLigne;
  e.Copier = true;
  e.Note = true;
  e.BdRemiseChq = JournalTrouve() && NatureJournal() == njTresorerie;
  e.ReglementFactureVisible = EstCompteTiers(q.FieldByName("CPT_CODE").AsString());
  e.ReglementFacture = Trim(q.FieldByName("LE_LET").AsString()).empty();
  return e;
}

bool TSaisieEcrStandard::SupprimerEcrituresSelectionnees() {
  FVue.AttendreChargementListe();
  TKELQuery& q = *FQuery;
  if (!q.Active() || q.IsEmpty() || LstEcrCodeSelect.empty()) return false;
  struct TReactiver {
    TKELQuery& Q;
    ~TReactiver() { Q.EnableControls(); }
  };
  q.DisableControls();
  TReactiver reactiver{q};
  const TDateTime date = DateLigneListe(q);
  if (AvantEditionDefinitive(date)) {
    KelMessageDlg::Afficher(MessageDateEditionDefinitive, mtWarning, mbOKSeul);
    return false;
  }
  if (JournalBloqueALaDate(FJournal, ojSuppression, true, date)) return false;
  if (LstEcrCodeSelect.size() < 2) {
    if (FVue.RefusModifEcritureEIC(q.FieldByName("ECR_EIC").AsInteger())) return false;
    if (!Confirmer("Etes-vous sûr de vouloir supprimer cette écriture ?", mbYesNo)) return false;
    if (!Confirmer("ATTENTION ! Cette opération va supprimer l'ensemble du bordereau ou de la pièce !", mbOKCancel))
      return false;
    if ((!Trim(q.FieldByName("LE_LET").AsString()).empty() || !q.FieldByName("LE_RAPP").IsNull()) &&
        !Confirmer("ATTENTION : Cette ligne est rapprochée et/ou lettrée ! Voulez-vous continuer ?", mbOKCancel))
      return false;
  } else {
    // Each selected entry found in the list for its ECR_EIC, the cursor put back where it stood.
    bool eic = false;
    {
      const auto apres = q.AfterScroll;
      q.AfterScroll = nullptr;
      const int32_t leCode = q.FieldByName("LE_CODE").AsInteger();
      for (const int32_t code : LstEcrCodeSelect)
        if (q.Locate("ECR_CODE", {Variant(code)}, {}) && q.FieldByName("ECR_EIC").AsInteger() > 0) eic = true;
      q.Locate("LE_CODE", {Variant(leCode)}, {});
      q.AfterScroll = apres;
    }
    if (eic && !Confirmer("Dans la sélection il y a une ou plusieurs écritures générée par un assistant de revision, "
                          "êtes-vous sûr ?",
                          mbYesNo))
      return false;
    if (!Confirmer("Etes-vous sûr de vouloir supprimer ces écritures ?", mbYesNo)) return false;
    if (!Confirmer("ATTENTION ! Cette opération va supprimer l'ensemble des bordereaux ou/et des pièces !", mbOKCancel))
      return false;
  }
  // The row to come back to: the first one above the cursor whose entry is not deleted.
  int32_t retour = -1;
  {
    const auto apres = q.AfterScroll;
    q.AfterScroll = nullptr;
    const auto selectionnee = [&] {
      return std::find(LstEcrCodeSelect.begin(), LstEcrCodeSelect.end(), q.FieldByName("ECR_CODE").AsInteger()) !=
             LstEcrCodeSelect.end();
    };
    while (selectionnee() && !q.Bof()) {
      q.Prior();
      if (q.Bof()) break;
    }
    if (!selectionnee()) retour = q.FieldByName("ECR_CODE").AsInteger();
    q.AfterScroll = apres;
  }
  // Entry by entry: the engine reports its own refusals and asks about a validated entry; the next one follows.
  const std::vector<int32_t> codes = LstEcrCodeSelect;
  for (const int32_t code : codes)
    SupprimerEcriture(code, false, true, nullptr, true, false, true, false);
  RechargerListeSur(retour);
  return true;
}

void TSaisieEcrStandard::RechargerListeSur(int32_t Code) {
  ChargerListeDefaut();
  LstEcrCodeSelect.clear();
  TKELQuery& q = *FQuery;
  if (!q.Active() || q.IsEmpty()) return;
  bool trouve = false;
  if (Code > 0) {
    try {
      trouve = PositionnerSurEcriture(Code);
    } catch (const EGestion&) {
      trouve = false;
    }
  }
  if (!trouve) {
    const auto apres = q.AfterScroll;
    q.AfterScroll = nullptr;
    q.First();
    q.AfterScroll = apres;
  }
  LstEcrCodeSelect.push_back(q.FieldByName("ECR_CODE").AsInteger());
}

bool TSaisieEcrStandard::CorrigerEcritureListe() {
  FVue.AttendreChargementListe();
  TKELQuery& q = *FQuery;
  if (!q.Active() || q.IsEmpty()) return false;
  if (!LstEcrCodeSelect.empty() && q.FieldByName("ECR_CODE").AsInteger() != LstEcrCodeSelect.front())
    PositionnerSurEcriture(LstEcrCodeSelect.front());
  FCochePleinEcran = FVue.PleinEcran();
  FVue.QuitterPleinEcran();
  if (FVue.CadreAffiche()) {
    // The invoice being keyed in the frame gives way to the correction; an entry it validated stays stored.
    if (FVue.EcritureCadreEnSaisie() && FVue.AbandonnerEcritureCadre()) {
      FEcritureOuverte = false;
      SetNumEcr(-2);
    }
  } else if (NbLignesSaisies() > 0) {
    KelMessageDlg::Afficher("Vous devez valider l'écriture en cours avant d'en corriger une autre !", mtWarning,
                            mbOKSeul);
    return false;
  }
  const TDateTime date = DateLigneListe(q);
  const int32_t code = q.FieldByName("ECR_CODE").AsInteger();
  // A row dated on or before the definitive editions stops here: its posting would be refused by the engine anyway.
  if (AvantEditionDefinitive(date)) {
    KelMessageDlg::Afficher(MessageDateEditionDefinitive, mtWarning, mbOKSeul);
    return false;
  }
  if (JournalBloqueALaDate(FJournal, ojModification, true, date)) return false;
  if (!EcritureModifiable(code)) return false;
  if (q.FieldByName("ECR_REF").AsString().rfind("DAZ", 0) == 0 &&
      KelMessageDlg::Afficher("Cette écriture a été générée par un outil de révision intégré, êtes-vous sûr ?",
                              mtConfirmation, mbYesNo) != mrYes)
    return false;
  const int32_t leCode = q.FieldByName("LE_CODE").AsInteger();
  if (FEcritureOuverte && FNumEcr == -1 && !FVue.CadreAffiche()) {
    // The new entry started without a line gives way to the correction.
    FGenererEcriture->Annuler();
    FEcritureOuverte = false;
    RafraichirORI();
  }
  FVue.ActiverSaisie(true);
  FLeCode = leCode;
  SetNumEcr(code);
  if (FVue.CadreAffiche()) FVue.AfficherEcritureCadre();
  RetirerLigneReequilibrage();
  return true;
}

std::vector<int32_t> TSaisieEcrStandard::EcrituresAModifierDateJournal() {
  FVue.AttendreChargementListe();
  TKELQuery& q = *FQuery;
  if (!q.Active() || q.IsEmpty() || LstEcrCodeSelect.empty()) return {};
  if (JournalBloqueALaDate(q.FieldByName("JNL_CODE").AsString(), ojModification, true, DateLigneListe(q))) return {};
  if (EcritureBloquee(q.FieldByName("ECR_CODE").AsInteger(), true)) return {};
  return LstEcrCodeSelect;
}

void TSaisieEcrStandard::CopierEcrituresSelectionnees() {
  TListeEntier codes;
  for (const int32_t c : LstEcrCodeSelect) codes.Ajouter(c);
  CopierEcrituresPressePapier(codes);
}

}  // namespace kel
