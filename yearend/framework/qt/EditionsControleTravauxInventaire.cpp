// The prints of the inventory-work control (see EditionsControleTravauxInventaire.h).
#include "yearend/framework/qt/EditionsControleTravauxInventaire.h"

#include "booklet/engine/U_ActionsChamps.h"
#include "booklet/engine/U_EditeurDetail.h"
#include "booklet/engine/U_Generation.h"
#include "booklet/engine/U_UtilsPlaquette.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ComptesDossier.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KelMessageDlg.h"
#include "reports/ChampDynamiqueDossier.h"
#include "reports/LiaisonExcel.h"
#include "reports/U_ChampsValeur.h"
#include "reports/U_ChargerVRE.h"
#include "reports/U_Composants.h"
#include "reports/U_DonneesEtat.h"
#include "reports/ui/U_FenetreModification.h"
#include "reports/ui/U_FormPrev.h"
#include "reports/ui/U_Previsualisation.h"
#include "revision/workspace/QuestionnaireLCB.h"
#include "ui/qt/ExecuterActionFenetre.h"

namespace kel {

namespace {

// Prints the year-end annexes and the off-book entry pages through a preview whose sheet can be
// edited. A print empties the state lists, adds its layouts, computes their groupings into
// TMP_REGROUP in one run, then calls Sortir. While the preview runs, its callbacks load the detail
// table of each state and fill the dynamic fields, finding their data by the state's number. The
// preview's lists, TablesDetail and FAnnees must therefore stay in step, entry for entry.
std::string FichierEtat(int32_t Annee, const std::string& Vre) {
  return KELFichier::TrouverSansCasse(ParametrageCommun().RepEtat + "/" + std::to_string(Annee) + "/" + Vre);
}

// A layout's name without its extension.
std::string SansExtension(const std::string& Vre) {
  const size_t p = Vre.rfind('.');
  return p == std::string::npos ? Vre : Vre.substr(0, p);
}

}  // namespace

int32_t TypeExtraitLiasse(const std::string& Cle) {
  // The position is the result, and PagesSaisieExtraComptable relies on it: 0 and 1 are the AGR
  // types, 2 to 5 share the BIC_RN pages, 6 to 8 the BIC_RS pages and 9 to 11 the BNC pages.
  // Inserting a name means changing those ranges too.
  static const char* const types[] = {"AGRRN", "AGRRS", "BICRN", "ASSRN", "AESRN", "SCMRN",
                                      "BICRS", "ASSRS", "AESRS", "BNC",   "BNA",   "NOT"};
  // The name may stand anywhere in the key and the first match in table order wins: a key
  // containing "BICRS" gives 6.
  for (int32_t i = 0; i < 12; ++i)
    if (Cle.find(types[i]) != std::string::npos) return i;
  return -1;
}

std::vector<std::string> PagesSaisieExtraComptable(int32_t Type) {
  // The first page has no number and the next ones count from 1: a base of EC_AGR_RS with 2 gives
  // EC_AGR_RS.vre, EC_AGR_RS1.vre and EC_AGR_RS2.vre.
  const auto suite = [](const std::string& Base, int Dernier) {
    std::vector<std::string> v{Base + ".vre"};
    for (int i = 1; i <= Dernier; ++i) v.push_back(Base + std::to_string(i) + ".vre");
    return v;
  };
  if (Type == 0) return suite("EC_AGR_RN", 3);
  if (Type == 1) return suite("EC_AGR_RS", 2);
  if (Type >= 2 && Type <= 5) return suite("EC_BIC_RN", 7);
  if (Type >= 6 && Type <= 8) return suite("EC_BIC_RS", 5);
  if (Type >= 9 && Type <= 11) return {"EC_BNC1.vre", "EC_BNC2.vre"};
  // An unknown type, such as the -1 of TypeExtraitLiasse, has no pages.
  return {};
}

// Gives the main layout, the detail layout and the detail's temporary table. The Npc2025 switch
// changes the main layout of CAP and PAR alone; the detail layouts are the same either way.
TEtatsAnnexeCtrlInv EtatsAnnexeCtrlInv(TAnnexeCtrlInv Annexe, bool Npc2025) {
  switch (Annexe) {
    case aciCAP:
      return {"CAP", "Charges à payer (avec détail)", Npc2025 ? "CA18CHAPAY_3-1.vre" : "CA18CHAPAY_2-1.vre",
              "Charges à payer (détail)", "CA18CHAPAY_DET1-1.vre", "TMP_ED_DETAIL_CAP"};
    case aciCCA:
      return {"CCA", "Charges constatées d'avance (avec détail)", "CA20CHAAVA_2-1.VRE",
              "Charges constatées d'avance (détail)", "CA20CHAAVA_DET1-1.VRE", "TMP_ED_DETAIL_CCA"};
    case aciPAR:
      return {"PAR", "Produit à recevoir (avec détail)", Npc2025 ? "CA17PROREC_3-1.vre" : "CA17PROREC_2-1.vre",
              "Produit à recevoir (détail)", "CA17PROREC_DET1-1.VRE", "TMP_ED_DETAIL_PAR"};
    // Leaves the switch for the final return, which gives the function a result for any value.
    case aciPCA:
      break;
  }
  return {"PCA", "Produits constatés d'avance (avec détail)", "CA21PROAVA_2-1.VRE", "Produits constatés d'avance (détail)",
          "CA21PROAVA_DET1-1.VRE", "TMP_ED_DETAIL_PCA"};
}

// Text containing "20" at any place is kept, so "2024" stays as it is, while an empty text or "19"
// becomes "20".
std::string TexteMillesimeCtrlInv(const std::string& Texte) {
  return Texte.find("20") == std::string::npos ? std::string("20") : Texte;
}

namespace {

// The filled sheet as the field actions see it.
class TFormulaireCtrlInv : public IFormulaireChamps {
public:
  // Keeps a reference only: the sheet must outlive this adapter, which ExecuterBouton creates for
  // the time of one action.
  explicit TFormulaireCtrlInv(TModificationFDP& FDP) : FFDP(FDP) {}
  void EnChaineRubrique(const std::string& Zone, const std::string& Texte) override { FFDP.Feuille().EnChaineRubrique(Zone, Texte); }
  void EnDecimalRubrique(const std::string& Zone, double Valeur) override { FFDP.Feuille().EnDecimalRubrique(Zone, Valeur, false); }
  void LancerCalculs() override { FFDP.Feuille().LancerCalculs(); }

private:
  TModificationFDP& FFDP;
};

// One provider for the whole program, empty until DefinirFenetreEditeurDetailCtrlInv sets it.
std::function<IFenetreEditeurDetail*()>& FenetreEditeurDetailCtrlInv() {
  static std::function<IFenetreEditeurDetail*()> f;
  return f;
}

// Without the program's window, a detail action says it is not there.
class TSansEditeurDetailCtrlInv : public IFenetreEditeurDetail {
public:
  bool AfficherFeuille(bool) override {
    KelMessageDlg::Afficher("La modification détaillée n'est pas disponible !", mtWarning, mbOKSeul);
    return false;
  }
};

}  // namespace

// Replaces the former provider; an empty function brings back the message that detailed editing is
// not available.
void DefinirFenetreEditeurDetailCtrlInv(std::function<IFenetreEditeurDetail*()> Fenetre) {
  FenetreEditeurDetailCtrlInv() = std::move(Fenetre);
}

TEditionsControleTravauxInventaire::TEditionsControleTravauxInventaire(int32_t Annee)
    : Millesime(Annee), FPrevisualisation(std::make_unique<TPrevisualisation>()), FGenEs(std::make_unique<TGenerationES>(true)),
      FModificationFDP(std::make_unique<TModificationFDP>()) {
  // The callbacks below capture this object, so the preview must not call them once it is
  // destroyed.
  TPrevisualisation& p = *FPrevisualisation;
  p.Pagination = true;
  p.SetZoom(100);
  TFormPrev& m = p.Moniteur();
  m.AfficherMessage = false;
  m.SurAvantImprimerEtat = [this](TFormPrev& M) { SurAvantImprimerEtat(M); };
  m.SurEvaluerDynas = [this](TFormPrev& M, TCChampDynamique& C) { SurEvaluerDynas(M, C); };
  // A default output that the caller can replace before printing; the print methods skip it when
  // it is empty.
  Sortir = [](TPrevisualisation& P) { P.Previsualiser(); };
  FModificationFDP->Feuille().FermeOp = foDemander;
  // The monitor gets a bare pointer; this object keeps the ownership of the sheet.
  m.FenetreFDP = FModificationFDP.get();
  FModificationFDP->Feuille().SurClickBoutons = [this](TCBouton& Bouton) { ExecuterBouton(Bouton.Instructions); };
  FModificationFDP->Feuille().SurRafraichissement = [this](TCModification& Feuille) {
    ExecuterActionFenetre([this, &Feuille] { ModificationFDPCtrlInvRafraichissement(Feuille); });
  };
}

// Defined here, where the types held by the unique_ptr members are complete, as deleting them
// requires.
TEditionsControleTravauxInventaire::~TEditionsControleTravauxInventaire() = default;

void TEditionsControleTravauxInventaire::ExecuterBouton(const std::string& Instructions) {
  ExecuterActionFenetre([this, &Instructions] {
    TFormulaireCtrlInv formulaire(*FModificationFDP);
    TSansEditeurDetailCtrlInv sansEditeur;
    // The provider is asked at each click, so a window set later is taken into account. No
    // provider, or a null window, falls back on the message-only editor.
    IFenetreEditeurDetail* fenetre = FenetreEditeurDetailCtrlInv() ? FenetreEditeurDetailCtrlInv()() : nullptr;
    ExecuterActionChamp(formulaire, fenetre != nullptr ? *fenetre : sansEditeur, Instructions, Millesime, FinExercice());
  });
  // A detail action reads its file through the temporary database, whose declarations go: the print's tables are
  // declared again for the preview's refresh.
  if (TablesDetail.empty()) return;
  // An empty name marks a state that reads TMP_REGROUP, already declared just above, so only the
  // detail tables are left to declare.
  ExecuterActionFenetre([this] {
    DeclarerTableTempPlaquette("TMP_REGROUP", "REG_CODE");
    for (const std::string& t : TablesDetail)
      if (!t.empty()) DeclarerTableTempPlaquette(t, "VRE_NUM");
  });
}

// Saves a sheet in two parts: the answers of the fields the user changed, then the value of every
// calculated field, changed or not, since a calculation can move when another field is edited.
void EnregistrerPageQuestionnaire(TCModification& Feuille, TGenerationES& Es) {
  std::vector<std::string> cles;
  TListeComposants& rubriques = Feuille.ListeRubriques();
  // Components are numbered from 1, so the loop includes NbComposants() itself.
  for (int i = 1; i <= rubriques.NbComposants(); ++i)
    if (auto* r = dynamic_cast<TCRubrique*>(rubriques.LComposant(i)); r != nullptr && r->Modifie()) cles.push_back(r->CleDeFusion());
  EnregistrerReponsesLCB(cles);
  TListeComposants& calculs = Feuille.ListeCalculDynas();
  for (int i = 1; i <= calculs.NbComposants(); ++i)
    if (auto* c = dynamic_cast<TCCalculDyna*>(calculs.LComposant(i)))
      Es.MAJRegroupCalc(c->ChampDeReponse() + ";" + c->CleDeFusion(), false, Currency::DepuisDouble(c->EnDecimal()));
}

void TEditionsControleTravauxInventaire::ModificationFDPCtrlInvRafraichissement(TCModification& Feuille) {
  EnregistrerPageQuestionnaire(Feuille, *FGenEs);
}

// Adds one entry to each of the four lists, which share the state's index. An empty Table makes
// the state read TMP_REGROUP but is stored empty in TablesDetail, which tells SurAvantImprimerEtat
// that there is no detail file to load.
void TEditionsControleTravauxInventaire::AjouterEtat(const std::string& Vre, int32_t Annee, const std::string& Nom,
                                                    const std::string& Table) {
  FPrevisualisation->ListeEtats().push_back(FichierEtat(Annee, Vre) + ";DB_TEMP;" + (Table.empty() ? "TMP_REGROUP" : Table));
  FPrevisualisation->NomEtats().push_back(Nom);
  TablesDetail.push_back(Table);
  FAnnees.push_back(Annee);
}

// Adds two states, the main one first: it reads the groupings, and the detail one reads its own
// table.
void TEditionsControleTravauxInventaire::AjouterAnnexe(TAnnexeCtrlInv Annexe, int32_t Annee, bool Npc2025) {
  const TEtatsAnnexeCtrlInv a = EtatsAnnexeCtrlInv(Annexe, Npc2025);
  AjouterEtat(a.Vre, Annee, a.Nom, "");
  AjouterEtat(a.VreDetail, Annee, a.NomDetail, a.TableDetail);
}

void TEditionsControleTravauxInventaire::ImprimerAnnexe(TAnnexeCtrlInv Annexe) {
  const bool npc = DossierSousNPC();
  const TEtatsAnnexeCtrlInv a = EtatsAnnexeCtrlInv(Annexe, npc);
  if (!KELFichier::Existe(FichierEtat(Millesime, a.Vre))) {
    KelMessageDlg::Afficher(Format("L'édition %s sur le millesime demandé n'existe pas. Le millesime utilisé sera l'année en cours.",
                                   a.Sigle.c_str()),
                            mtInformation, mbOKSeul);
    // The change outlasts this print: Millesime also serves the later prints, the button actions
    // and the MILLESIME field.
    Millesime = MillesimeEtats("2050-1");
  }
  // The lists are emptied together, or the indexes of the previous print would shift those of this
  // one.
  FPrevisualisation->ViderListeEtats();
  FPrevisualisation->ListeEtats().clear(), FPrevisualisation->NomEtats().clear();
  TablesDetail.clear(), FAnnees.clear();
  AjouterAnnexe(Annexe, Millesime, npc);
  // Only the main layout is given, as the detail state takes its rows from its own file and not
  // from the groupings.
  Calculer({FichierEtat(Millesime, a.Vre)});
  if (Sortir) Sortir(*FPrevisualisation);
}

// Prints the pages of a type and, with Extrait, the four annexes after them. An unknown type adds
// no page, so the annexes then come alone.
void TEditionsControleTravauxInventaire::ImprimerSaisieExtraComptable(int32_t Type, bool Extrait) {
  FPrevisualisation->ViderListeEtats();
  FPrevisualisation->ListeEtats().clear(), FPrevisualisation->NomEtats().clear();
  TablesDetail.clear(), FAnnees.clear();
  std::vector<std::string> fichiers;
  const std::vector<std::string> pages = PagesSaisieExtraComptable(Type);
  for (size_t i = 0; i < pages.size(); ++i) {
    AjouterEtat(pages[i], Millesime, "Saisie extra-comptable, page " + std::to_string(i + 1), "");
    fichiers.push_back(FichierEtat(Millesime, pages[i]));
  }
  if (Extrait) {
    // The annexes may belong to another year than the pages, which use Millesime; FAnnees keeps
    // the year of each state for its detail file.
    const int32_t annee = MillesimeEtats("2050-1");
    const bool npc = DossierSousNPC();
    for (TAnnexeCtrlInv a : {aciCAP, aciCCA, aciPAR, aciPCA}) {
      AjouterAnnexe(a, annee, npc);
      fichiers.push_back(FichierEtat(annee, EtatsAnnexeCtrlInv(a, npc).Vre));
    }
  }
  Calculer(fichiers);
  if (Sortir) Sortir(*FPrevisualisation);
}

// The groupings the main layouts use, computed in one run (the table of the results is written whole by each run,
// so one run per layout would keep the last layout's groupings only).
void TEditionsControleTravauxInventaire::Calculer(const std::vector<std::string>& Fichiers) {
  // Filled before each run, and read again by SurEvaluerDynas for the dossier's fields, so it must
  // stay a member.
  RemplirPeriodesExercices(FPer);
  TGenerationES& es = *FGenEs;
  es.FNomTable = "TMP_REGROUP";
  es.SetPeriodes(FPer);
  // The generator serves every print of this object, so the groupings of the last one have to go
  // first.
  es.FListeRegroup.clear();
  for (const std::string& f : Fichiers) {
    // A layout absent from the disk adds no grouping and does not stop the others.
    if (!KELFichier::Existe(f)) continue;
    TStringList regroupements;
    ListerRubriquesEtat(f, regroupements, false);
    for (const std::string& r : regroupements) {
      // Only the first semicolon separates: "A;B;C" gives "B;C", and a line without one is kept
      // whole. The result is cut to 255 characters.
      const size_t p = r.find(';');
      es.FListeRegroup.push_back((p == std::string::npos ? r : r.substr(p + 1)).substr(0, 255));
    }
  }
  es.Executer();
  DeclarerTableTempPlaquette("TMP_REGROUP", "REG_CODE");
}

// A detail state's file is the dossier's detail file of its year, else the delivered one: the detail editor is
// loaded with it (for the detail actions of the sheet), then it is read into the state's table. Reading refreshes
// the temporary database, whose declarations go: the tables are declared again for this state and those after it.
void TEditionsControleTravauxInventaire::SurAvantImprimerEtat(TFormPrev& Moniteur) {
  // Counted from 0, as an index into the lists filled by AjouterEtat.
  const size_t n = static_cast<size_t>(Moniteur.NumeroEtat());
  if (n < TablesDetail.size() && !TablesDetail[n].empty()) {
    // Keeps the path alone out of "path;DB_TEMP;table".
    const std::string etat = Moniteur.ListeEtats[n].substr(0, Moniteur.ListeEtats[n].find(';'));
    // The layout CA18CHAPAY_DET1-1.vre of 2024 gives CA18CHAPAY_DET1-1, and so the dossier file
    // CA18CHAPAY_DET1-1_2024.det.
    const std::string nom = SansExtension(etat.substr(etat.find_last_of('/') + 1));
    // The dossier's file «<layout>_<year>.det» in its folder (the name the tax forms' recoveries write).
    std::string fichier = KELFichier::TrouverSansCasse(RepDossierCompta() + "/" + nom + "_" + std::to_string(FAnnees[n]) + ".det");
    // The delivered file stands beside the layout and has no year in its name, because the
    // layout's folder already carries it.
    if (!KELFichier::Existe(fichier)) fichier = KELFichier::TrouverSansCasse(SansExtension(etat) + ".det");
    TEditeurDetail& editeur = EditeurDetail();
    editeur.FMillesime = FAnnees[n];
    editeur.FDateFin = FinExercice();
    editeur.FIndiceEtaCode = 0;
    editeur.Charger(fichier);
    std::string structure;
    ImporterDonneesEtat(DataModuleBDDCommun().DatabaseTEMP(), fichier, TablesDetail[n], structure);
    DeclarerTableTempPlaquette(TablesDetail[n], "VRE_NUM");
    DeclarerTableTempPlaquette("TMP_ED", "VRE_NUM");
  }
  // Outside the test on purpose: main states need this table too, and after a detail state it has
  // to be declared again.
  DeclarerTableTempPlaquette("TMP_REGROUP", "REG_CODE");
}

void TEditionsControleTravauxInventaire::SurEvaluerDynas(TFormPrev& Moniteur, TCChampDynamique& Champ) {
  // The codes about the print itself are answered here, "#" being the state's index plus 1, so the
  // first state shows 1. Any other code goes to the dossier's fields, which is why a new
  // print-specific code must be tested before the last branch.
  const std::string& code = Champ.Code();
  const size_t n = static_cast<size_t>(Moniteur.NumeroEtat());
  if (code == "#")
    Champ.SetEnChaine(std::to_string(n + 1));
  else if (code == "MILLESIME")
    Champ.SetEnChaine(std::to_string(Millesime));
  else if (code == "TITRE")
    Champ.SetEnChaine(n < Moniteur.NomEtats.size() ? Moniteur.NomEtats[n] : std::string());
  else if (code == "MISSION")
    Champ.SetEnChaine("");
  else
    RemplirChampDynamiqueDossier(Champ, FPer, MonnaieDossier());
}

}  // namespace kel
