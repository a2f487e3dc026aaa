// The revision window's "Lutte anti-blanchiment - Questionnaire...": the statements of the booklet chain
// "A_EXEMPLE" previewed with their groupings computed, the answers filled in the preview kept as the dossier's
// extra-accounting values, the birth dates copied to the months once the preview is closed; and the window's
// preview hooks (style file, comment folder and files, beneficiary numbering, dynamic fields, references not
// found); the tax-compliance review's six pages through the same preview.
#include <filesystem>
#include <map>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "booklet/engine/U_ActionsChamps.h"
#include "booklet/engine/U_Generation.h"
#include "booklet/engine/U_UtilsPlaquette.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/UtilitairesSaisie.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "reports/LiaisonExcel.h"
#include "reports/U_ChampsValeur.h"
#include "reports/U_Composants.h"
#include "reports/ui/U_FenetreModification.h"
#include "reports/ui/U_Previsualisation.h"
#include "revision/workspace/CommentairesApercu.h"
#include "revision/workspace/QuestionnaireLCB.h"
#include "revision/workspace/qt/F_Balance.h"
#include "yearend/framework/qt/EditionsControleTravauxInventaire.h"

namespace kel {

namespace {

namespace fs = std::filesystem;

// The preview emptied of its statements and the grouping generator set to fill "TMP_REGROUP" over the exercises'
// periods, its groupings cleared.
void ViderApercuRegroupements(TPrevisualisation& P, TGenerationES& Es) {
  P.ViderListeEtats();
  P.ListeEtats().clear();
  P.NomEtats().clear();
  Es.FListeRegroup.clear();
  Es.FNomTable = "TMP_REGROUP";
  TPeriodes periodes;
  RemplirPeriodesExercices(periodes);
  Es.SetPeriodes(periodes);
}

// The groupings computed, "TMP_REGROUP" declared for the statements, then the preview shown.
void LancerApercuRegroupements(TPrevisualisation& P, TGenerationES& Es) {
  Es.Executer();
  DeclarerTableTempPlaquette("TMP_REGROUP", "REG_CODE");
  P.Previsualiser();
}

TImpressionVRE* EtatCourant(TFormPrev& M) {
  const int n = M.NumeroEtat();
  TListeImpressionVRE& l = M.ListeImpressionVRE();
  return n >= 0 && n < l.Count() ? l.Elements(n).IVRE : nullptr;
}

}  // namespace

void TFormBalance::CreerApercuBalance() {
  if (Previsualisation) return;
  Previsualisation = std::make_unique<TPrevisualisation>();
  ModificationFDPBlanchi = std::make_unique<TModificationFDP>();
  GenES = std::make_unique<TGenerationES>();
  TPrevisualisation& p = *Previsualisation;
  p.Pagination = true;
  TFormPrev& m = p.Moniteur();
  m.ModeInteraction = false;
  m.PositionnementAutomatique = false;
  m.AfficherMessage = false;
  m.FenetreFDP = ModificationFDPBlanchi.get();
  ModificationFDPBlanchi->Feuille().FermeOp = foDemander;
  ModificationFDPBlanchi->Feuille().SurRafraichissement = [this](TCModification& F) { ModificationFDPBlanchiSurRafraichissement(F); };
  m.SurAvantChargementEtat = [](TFormPrev& M) {
    const fs::path style = fs::path(ParametrageCommun().RepEtat) / "Style" / "STYLEKEL.VRE";
    if (TImpressionVRE* e = EtatCourant(M); e != nullptr && FichierApercuExiste(style)) e->FichierStyle = style.string();
  };
  m.SurApresChargementEtat = [this](TFormPrev& M) {
    TImpressionVRE* e = EtatCourant(M);
    if (e == nullptr) return;
    // The comment file the layout names, the dossier's own copy first.
    e->ModifierCheminCommentaire(DossierCommentaireApercu(Trim(e->Header().FichierCom()), e->FichierSource()));
    e->UtiliseVREIndex = !e->FDP();
    const fs::path beneficiaire = fs::path(ParametrageCommun().RepEtat) / "LCB_BEN#.vre";
    if (fs::path(e->FichierSource()).lexically_normal() == beneficiaire.lexically_normal()) {
      // The k-th beneficiary page loaded takes the k-th number listed; one past the list takes none.
      const std::string numero = NumeroBeneficiaireSuivant(ListeBeneficiaire, IndiceBeneficiaire);
      if (!numero.empty()) IndicerChampsRepetables(*e, std::stoi(numero));
    }
  };
  m.SurApresInteraction = [](TFormPrev& M, int) {
    if (TImpressionVRE* e = EtatCourant(M); e != nullptr && e->FormatEtat() == feVRE) e->SetTypeChampsVivants(e->TypeChampsVivants());
  };
  m.SurEvaluerDynas = [](TFormPrev&, TCChampDynamique& C) {
    if (C.Code() == "MILLESIME") C.SetEnChaine(std::to_string(MillesimeEtats("2050-1")));
    else if (C.Code() == "MISSION") C.SetEnChaine("");
    else C.SetEnChaine(ValeurChampDynamique(C.Code()));
  };
  m.SurRefsNonTrouvees = [this](const std::string& Valeur) { return GenES->CalcFonction(Valeur).EnDouble(); };
  m.SurAvantModifCommentaire = [this](TFormPrev&, std::string& Rep, std::string& Fichier) {
    const TChoixCommentaire c = AvantModifCommentaire(Rep, Fichier);
    FichierCommentaireTmp = c.CopieTemporaire;
    if (!c.Message.empty()) KelMessageDlg::Afficher(c.Message, mtInformation, mbOKSeul);
  };
  m.SurApresModifCommentaire = [this](TFormPrev& M, bool Enregistre, std::string& Rep, std::string& Fichier) {
    TImpressionVRE* e = EtatCourant(M);
    ApresModifCommentaire(Enregistre, FichierCommentaireTmp, Rep, Fichier, e != nullptr ? e->FichierSource() : std::string());
  };
}

void TFormBalance::MenuItemAntiBlanchimentClick() {
  if (!AutoriserFonction("QGEN")) return;
  // The birth dates go to the months whatever the preview did, a failure to build it too.
  try {
    PrevisualiserQuestionnaireLCB();
  } catch (...) {
    CopierDatesNaissanceLCB();
    throw;
  }
  CopierDatesNaissanceLCB();
}

void TFormBalance::PrevisualiserQuestionnaireLCB() {
  CreerApercuBalance();
  TPrevisualisation& p = *Previsualisation;
  TGenerationES& es = *GenES;
  ViderApercuRegroupements(p, es);
  ListeBeneficiaire.clear();
  IndiceBeneficiaire = 0;

  // The chain's questionnaire codes in order, then the statements they stand for.
  std::vector<std::string> codes;
  {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_C_PLAQVR", "SELECT ETA_CODE FROM ETAT_ENCHAINEMENT WHERE ENC_CODE = :ENC ORDER BY EE_ORDRE", false);
    q->ParamByName("ENC").SetAsString("A_EXEMPLE");
    for (q->Open(); !q->Eof(); q->Next()) {
      const std::string c = Trim(q->FieldByName("ETA_CODE").AsString());
      if (c.compare(0, 4, "LCB_") == 0) codes.push_back(c);
    }
  }
  std::map<std::string, TEtatLCB> etats;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_PLAQVR", "SELECT ETA_CODE, ETA_LIB, ETA_VRE FROM ETAT"); !q->Eof(); q->Next()) {
    TEtatLCB e;
    e.Code = Trim(q->FieldByName("ETA_CODE").AsString());
    e.Libelle = q->FieldByName("ETA_LIB").IsNull() ? std::string() : q->FieldByName("ETA_LIB").AsString();
    e.Vre = q->FieldByName("ETA_VRE").IsNull() ? std::string() : q->FieldByName("ETA_VRE").AsString();
    etats[e.Code] = e;
  }
  const TQuestionnaireLCB questionnaire = EtatsQuestionnaireLCB(codes, [&](const std::string& Code) -> std::optional<TEtatLCB> {
    const auto e = etats.find(Code);
    return e == etats.end() ? std::nullopt : std::optional<TEtatLCB>(e->second);
  });
  ListeBeneficiaire = questionnaire.ListeBeneficiaire;
  for (const TEtatLCB& e : questionnaire.Etats) {
    const std::string fichier = (fs::path(ParametrageCommun().RepEtat) / e.Vre).string();
    p.AjouterEtat(e.Libelle, fichier + ";DB_TEMP;TMP_REGROUP");
    LancerLiaisonExcelRegroupements(fichier, es.FListeRegroup, e.Indice, "", "", nullptr, ExcelConnecte, nullptr);
  }
  LancerApercuRegroupements(p, es);
}

void TFormBalance::MenuItemExamenConformiteClick() {
  CreerApercuBalance();
  TPrevisualisation& p = *Previsualisation;
  TGenerationES& es = *GenES;
  ViderApercuRegroupements(p, es);
  // The six pages of the newest forms' year.
  const fs::path annee = fs::path(ParametrageCommun().RepEtat) / std::to_string(MillesimeEtats("2050-1"));
  for (int k = 1; k <= 6; ++k) {
    const std::string fichier = (annee / Format("3030%d-1.vre", k)).string();
    p.AjouterEtat(Format("Examen de conformité fiscale (ECF) / Page %d", k), fichier + ";DB_TEMP;TMP_REGROUP");
    LancerLiaisonExcelRegroupements(fichier, es.FListeRegroup, 0, "", "", nullptr, ExcelConnecte, nullptr);
  }
  LancerApercuRegroupements(p, es);
}

void TFormBalance::ModificationFDPBlanchiSurRafraichissement(TCModification& Feuille) {
  EnregistrerPageQuestionnaire(Feuille, *GenES);
}

}  // namespace kel
