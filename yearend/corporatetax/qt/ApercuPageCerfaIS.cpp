// The tax-form page previews of the add-back forms (see ApercuPageCerfaIS.h).
#include "yearend/corporatetax/qt/ApercuPageCerfaIS.h"

#include <QHBoxLayout>

#include "booklet/engine/U_ActionsChamps.h"
#include "booklet/engine/U_EditeurDetail.h"
#include "booklet/engine/U_Generation.h"
#include "booklet/engine/U_GenerationED.h"
#include "reports/U_DonneesEtat.h"
#include "booklet/engine/U_UtilsPlaquette.h"
#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KelMessageDlg.h"
#include "reports/ChampDynamiqueDossier.h"
#include "reports/U_ChampsValeur.h"
#include "reports/U_ChargerVRE.h"
#include "reports/U_ImpressionVRE.h"
#include "reports/ui/U_FenetreModification.h"
#include "reports/ui/U_Previsualisation.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "yearend/corporatetax/DetailIS.h"
#include "yearend/corporatetax/addbacks/PagesCerfaIS.h"
#include "yearend/corporatetax/qt/F_ISEcranSaisie330.h"
#include "yearend/corporatetax/qt/FeuilleCerfaIS.h"

namespace kel {

// Builds the form-year selector and returns pointers to its widgets, which belong to the panel and
// so are deleted with it. The combo comes back empty: the caller fills it.
TPanelMillesimeCerfaIS CreerPanelMillesimeCerfaIS(QWidget* Parent) {
  TPanelMillesimeCerfaIS p;
  p.Panel = new QWidget(Parent);
  p.Panel->setObjectName("PanelChangementMillesime");
  auto* ligne = new QHBoxLayout(p.Panel);
  ligne->addWidget(new QLabel(QString::fromUtf8("Millésime cerfa"), p.Panel));
  p.Combo = new QComboBox(p.Panel);
  p.Combo->setObjectName("ComboBoxMillCerfa");
  ligne->addWidget(p.Combo);
  // The year shown is one below the compiled form year: compiled for 2025, the text names 2024.
  p.Indication = new QLabel(QString::fromStdString(Format("(Pour une déclaration anticipée %d, veuillez utiliser le millésime précédent)",
                                                          MillesimeCerfaISCompile - 1)),
                            p.Panel);
  p.Indication->setObjectName("LabelDeclAnneePrec");
  ligne->addWidget(p.Indication, 1);
  // The panel is the connection's context, so the handler is disconnected when the panel is
  // destroyed. The widget pointers are captured by value because p is a local returned to the
  // caller.
  QObject::connect(p.Combo, &QComboBox::currentIndexChanged, p.Panel, [Combo = p.Combo, Indication = p.Indication](int I) {
    // Qt reports index -1 when the combo is emptied, and the year is then kept. Adding the first
    // item makes it current, so filling the combo already sets the shared form year.
    if (I < 0) return;
    MillesimeCerfaIS() = Combo->itemText(I).toStdString();
    // The hint accompanies the second item only, so the order in which the caller adds the years
    // matters.
    Indication->setVisible(I == 1);
  });
  return p;
}

// Est2058A is fixed for the object's life. It decides the TITRE field, the periods and how typed
// fields are stored. The handlers capture this and read FPer when they run, so they see the
// periods of the latest preview.
TApercuPageCerfaIS::TApercuPageCerfaIS(bool Est2058A)
    : FEst2058A(Est2058A), FPrevisualisation(std::make_unique<TPrevisualisation>()),
      FModificationFDP(std::make_unique<TModificationFDP>()) {
  TPrevisualisation& p = *FPrevisualisation;
  p.FctCode = "RGIS";
  p.SetWindowState(Qt::WindowMaximized);
  p.SetZoom(100);
  FModificationFDP->Feuille().FermeOp = foDemander;
  TFormPrev& m = p.Moniteur();
  m.FenetreFDP = FModificationFDP.get();
  m.AfficherMessage = false;
  m.SurApresChargement = RetirerMarquesEditeurIS;
  m.SurAvantImprimerEtat = [this](TFormPrev& M) { ExecuterActionFenetre([this, &M] { ChargerPageDetail(M); }); };
  m.SurEvaluerDynas = [this](TFormPrev& M, TCChampDynamique& Champ) {
    if (Champ.Code() == "MILLESIME") {
      Champ.SetEnChaine(MillesimeCerfaIS());
    } else if (Champ.Code() == "TITRE" && FEst2058A) {
      const int i = M.NumeroEtat();
      Champ.SetEnChaine(i >= 0 && static_cast<size_t>(i) < M.NomEtats.size() ? M.NomEtats[static_cast<size_t>(i)] : std::string());
    } else
      RemplirChampDynamiqueDossier(Champ, FPer, MonnaieDossier());
  };
  FModificationFDP->Feuille().SurClickBoutons = [this](TCBouton& Bouton) { ExecuterBouton(Bouton.Instructions); };
  FModificationFDP->Feuille().SurRafraichissement = [this](TCModification& Feuille) {
    ExecuterActionFenetre([this, &Feuille] {
      TListeComposants& rubriques = Feuille.ListeRubriques();
      for (int i = 1; i <= rubriques.NbComposants(); ++i) {
        auto* r = dynamic_cast<TCRubrique*>(rubriques.LComposant(i));
        // Fields the user left alone are skipped, so a refresh does not rewrite computed values as
        // if they had been typed.
        if (r == nullptr || !r->Modifie()) continue;
        Currency nombre;
        // A TEXTE field keeps a zero amount and is stored by its string.
        if (UpperCase(r->ChampDeFusion()) != "TEXTE") nombre = Currency::DepuisDouble(r->EnDecimal());
        EnregistrerChampPageCerfaIS(r->CleDeFusion(), r->ChampDeFusion(), r->EnChaine(), nombre, FEst2058A, FPer[0].Fin);
      }
    });
  };
}

// Defined where the window classes are complete, as unique_ptr requires to delete them.
TApercuPageCerfaIS::~TApercuPageCerfaIS() = default;

void TApercuPageCerfaIS::ExecuterBouton(const std::string& Instructions) {
  ExecuterActionFenetre([this, &Instructions] {
    TFormulaireFeuilleIS formulaire(*FModificationFDP);
    TSansEditeurDetailIS sansEditeur;
    IFenetreEditeurDetail* fenetre = FenetreEditeurDetailIS() ? FenetreEditeurDetailIS()() : nullptr;
    ExecuterActionChamp(formulaire, fenetre != nullptr ? *fenetre : sansEditeur, Instructions, NumeroMillesimeCerfaIS(),
                        FinExercice());
  });
}

// For form year 2025 and file N.pdf the instruction is @LANCER($RepEtats\2025\N.pdf); the notice
// thus follows the year chosen in the combo.
void TApercuPageCerfaIS::OuvrirNotice(const std::string& Fichier) {
  ExecuterBouton("@LANCER($RepEtats\\" + MillesimeCerfaIS() + "\\" + Fichier + ")");
}

// Lists the pages, computes one table and shows the preview. Tables runs parallel to Pages and is
// indexed unchecked, so it needs at least as many items. Only the page at index Calcul supplies
// groupings. The caller must set FPer first.
void TApercuPageCerfaIS::Previsualiser(const std::vector<std::pair<std::string, std::string>>& Pages,
                                       const std::vector<std::string>& Tables, size_t Calcul, bool Interaction) {
  TPrevisualisation& p = *FPrevisualisation;
  p.Moniteur().ModeInteraction = Interaction;
  p.ViderListeEtats();
  p.ListeEtats().clear();
  p.NomEtats().clear();
  p.ETitreEtatGED("");
  for (size_t i = 0; i < Pages.size(); ++i)
    p.AjouterEtat(Pages[i].second, CheminPageCerfaIS(Pages[i].first) + ";DB_TEMP;" + Tables[i]);
  {
    TGenerationES es(true);
    es.FNomTable = "TMP_ETAT_PLAQ";
    es.SetPeriodes(FPer);
    AjouterRegroupementsPageIS(CheminPageCerfaIS(Pages.at(Calcul).first), es.FListeRegroup);
    es.FMillesime = NumeroMillesimeCerfaIS();
    // Dropped before the generation, so results of an earlier preview do not mix with the new
    // ones; the table name is the same for each preview.
    KELBdd::DetruireTableTemp("DB_TEMP", "TMP_ETAT_PLAQ");
    es.Executer();
  }
  DeclarerTableTempPlaquette("TMP_ETAT_PLAQ", "REG_CODE");
  p.Previsualiser();
}

void TApercuPageCerfaIS::PrevisualiserEtat(const std::string& Fichier, const std::string& Titre) {
  // Unlike the multi-page previews, this one keeps slot 1 as PeriodesPageCerfaIS returned it.
  FPer = PeriodesPageCerfaIS(!FEst2058A);
  Previsualiser({{Fichier, Titre}}, {"TMP_ETAT_PLAQ"}, 0, true);
}

void TApercuPageCerfaIS::PrevisualiserEtats(const std::vector<std::pair<std::string, std::string>>& Pages, bool Interaction) {
  // Also protects the index passed below: with no page, size() - 1 would wrap round.
  if (Pages.empty()) return;
  FPer = PeriodesPageCerfaIS(!FEst2058A);
  FPer[1] = {};
  // The last page supplies the groupings for the whole set: of three pages, index 2 is computed
  // and the first two read the same table.
  Previsualiser(Pages, std::vector<std::string>(Pages.size(), "TMP_ETAT_PLAQ"), Pages.size() - 1, Interaction);
}

// Differs from PrevisualiserEtats in that it accumulates the groupings of several pages and allows
// detail pages among them.
void TApercuPageCerfaIS::PrevisualiserListeEtats(const std::vector<std::pair<std::string, std::string>>& Pages) {
  if (Pages.empty()) return;
  FPer = PeriodesPageCerfaIS(false);
  FPer[1] = {};
  std::vector<std::string> tables;
  // The file name decides the table: 2058ERF_DET1-1.VRE goes to TMP_DET, 2058ERF-1.VRE to
  // TMP_ETAT_PLAQ. Case is ignored.
  for (const auto& page : Pages) tables.push_back(UpperCase(page.first).find("_DET") != std::string::npos ? "TMP_DET" : "TMP_ETAT_PLAQ");
  // The groupings of every page that is no detail page, into the one table.
  TPrevisualisation& p = *FPrevisualisation;
  p.Moniteur().ModeInteraction = false;
  p.ViderListeEtats();
  p.ListeEtats().clear();
  p.NomEtats().clear();
  p.ETitreEtatGED("");
  for (size_t i = 0; i < Pages.size(); ++i)
    p.AjouterEtat(Pages[i].second, CheminPageCerfaIS(Pages[i].first) + ";DB_TEMP;" + tables[i]);
  {
    TGenerationES es(true);
    es.FNomTable = "TMP_ETAT_PLAQ";
    es.SetPeriodes(FPer);
    for (size_t i = 0; i < Pages.size(); ++i) {
      // Detail pages have no groupings to compute; ChargerPageDetail imports their rows when they
      // print.
      if (tables[i] == "TMP_DET") continue;
      AjouterRegroupementsPageIS(CheminPageCerfaIS(Pages[i].first), es.FListeRegroup);
    }
    es.FMillesime = NumeroMillesimeCerfaIS();
    KELBdd::DetruireTableTemp("DB_TEMP", "TMP_ETAT_PLAQ");
    es.Executer();
  }
  DeclarerTableTempPlaquette("TMP_ETAT_PLAQ", "REG_CODE");
  p.Previsualiser();
}

void TApercuPageCerfaIS::ChargerPageDetail(TFormPrev& Moniteur) {
  const int n = Moniteur.NumeroEtat();
  if (n < 0 || static_cast<size_t>(n) >= Moniteur.ListeEtats.size()) return;
  const std::string& entree = Moniteur.ListeEtats[static_cast<size_t>(n)];
  // 8 is the length of ";TMP_DET". The size test comes first because the subtraction is unsigned.
  if (entree.size() < 8 || entree.compare(entree.size() - 8, 8, ";TMP_DET") != 0) return;
  std::string page = entree.substr(0, entree.find(';'));
  std::string structure;
  // The detail file is found from the page path and the form year, and its rows go into the table
  // named in the page's entry.
  ImporterDonneesEtat(DataModuleBDDCommun().DatabaseTEMP(), CheminFichierDetail(page, true, NumeroMillesimeCerfaIS(), 0), "TMP_DET",
                      structure);
  DeclarerTableTempPlaquette("TMP_DET", "VRE_NUM");
}

bool TApercuPageCerfaIS::PrevisualiserRectificationsMembre2058ER() {
  // The file is looked up without regard to case. If it is absent, the method returns before
  // changing the periods or the page list.
  if (!KELFichier::Existe(KELFichier::TrouverSansCasse(CheminPageCerfaIS("2058ERF-1.VRE")))) {
    KelMessageDlg::Afficher("Cerfa 2058ER non trouvé !", mtWarning, mbOKSeul);
    return false;
  }
  FPer = PeriodesPageCerfaIS(false);
  FPer[1] = {};
  // Index 0 computes the main page; the two detail pages are filled from their files at print
  // time.
  Previsualiser({{"2058ERF-1.VRE", "2058ER - Rectifications apportées au résultat Membre"},
                 {"2058ERF_DET1-1.VRE", "2058ER - Détails des autres régularisations du cadre A"},
                 {"2058ERF_DET2-1.VRE", "2058ER - Détails des autres régularisations du cadre B"}},
                {"TMP_ETAT_PLAQ", "TMP_DET", "TMP_DET"}, 0, false);
  return true;
}

}  // namespace kel
