// The report-edition base form: the header laid out, amounts shrunk and restored, the edition date hidden,
// the preview's hand-backs (filing, mail) and the document-store controls.
#include "reports/ui/U_FicheBDDEdition.h"

#include <QCheckBox>
#include <QRadioButton>

#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include "dossier/ModulesAnnexes.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/NomsProgrammes.h"
#include "foundation/U_KELLangue.h"
#include "reports/ui/U_FormPrevisuGen.h"

namespace kel {
namespace {

int32_t Px(double mm) { return MmVersPixels(mm); }
double Mm(int32_t px) { return px * 25.4 / 96.0; }

int NombreChoix(const TChoixUtilImpression& c) {
  int n = 0;
  for (int i = cuiAucun; i <= cuiGEDAutreDossier; ++i) n += c.Contient(static_cast<TChoixEnumImpression>(i)) ? 1 : 0;
  return n;
}

class ServicesGEDNote : public IServicesEditionGED {
public:
  std::vector<std::string> Lignes;
  int ArchiverDocumentGED(const std::string& FctCode, const std::string& Ligne, int, const TChoixUtilImpression& c,
                          TDateTime, bool) override {
    Lignes.push_back(FctCode + "|" + Ligne + "|" + std::to_string(NombreChoix(c)));
    return 42;
  }
  std::string CheminClassement(const std::string&) override { return ""; }
  bool DossierClasse() override { return true; }
};

class MessagerieNote : public IMessagerie {
public:
  std::vector<std::string> Envois;
  bool ClientSuiteDisponible() override { return false; }
  bool EnvoyerParClientSuite(const std::string&, const std::string&, const std::string&,
                             const std::vector<std::string>&) override {
    return false;
  }
  bool EnvoyerParClientBureau(const std::string& a, const std::string& s, const std::string& c,
                              const std::vector<std::string>& f) override {
    Envois.push_back(a + "|" + s + "|" + c.substr(0, 21) + "|" + (f.empty() ? "" : f[0]));
    return true;
  }
};

class FicheEdition : public ::testing::Test {
protected:
  void SetUp() override {
    FAvant = ContexteEdition();
    TContexteEdition& c = ContexteEdition();
    c.DossierOuvert = [] { return false; };
    c.RaisonSocialeCabinet = [this] { return Cabinet; };
    c.NomDossier = [] { return std::string("Boulangerie Martin"); };
    c.EmailDossier = [] { return std::string("martin@exemple.fr"); };
    c.AfficherDateEdition = [this] { return DateAffichee; };
    c.CabinetAvecClientQuib = [] { return false; };
    c.AccesClient = [this] { return AccesClient; };
    c.AccesCollabComptaEntWeb = [this] { return AccesWeb; };
    c.Autorise = [this](const std::string&) { return Droit; };
    c.TypeProgrammeGED = [] { return 2; };
    c.CleChoixImpression = [] { return std::string("Software\\VELTA-ROMIS\\ZOZIvedid\\ChoixImpression"); };
    c.NomDocument = [](TMasqueDocument&, const std::string& f, const std::string& t) { return t + " (" + f + ")"; };
    c.DateGed = [](TMasqueDocument&, const std::string&) { return TDateTime(0); };
    DefinirServicesEditionGED(Ged);
  }
  void TearDown() override {
    ContexteEdition() = FAvant;
    DefinirServicesEditionGED(nullptr);
    DefinirMessagerie(nullptr);
  }
  // A header band with the three frames and their labels, and a detail band with an amount.
  void Construire(double LargeurGauche, double GaucheMilieu) {
    auto& entete = Rapport.AjouterBande(TQRBandType::rbPageHeader, "Entete");
    entete.Height = 12;
    Gauche = &entete.Ajouter<TQRShape>("CadreGauche");
    Gauche->Left = 0, Gauche->Width = Mm(Px(LargeurGauche)), Gauche->Height = 8;
    Milieu = &entete.Ajouter<TQRShape>("CadreMilieu");
    Milieu->Left = GaucheMilieu, Milieu->Width = 40, Milieu->Height = 8;
    Droite = &entete.Ajouter<TQRShape>("CadreDroite");
    Droite->Left = Mm(650), Droite->Width = 30, Droite->Height = 8;
    // Designed labels size themselves to their text until the header is laid out.
    LibelleCabinet = &entete.Ajouter<TQRLabel>("QRLabelNomCabinet");
    LibelleCabinet->Font.Taille = 10;
    LibelleCabinet->AutoSize = true;
    LibelleDossier = &entete.Ajouter<TQRLabel>("QRLabelNomDossier");
    LibelleDossier->Font.Taille = 10;
    LibelleDossier->AutoSize = true;
    LibellePage = &entete.Ajouter<TQRLabel>("QRLabelPage");
    LibellePage->Caption = " Page : ";
    LibellePage->AutoSize = true;
    Date = &entete.Ajouter<TQRSysData>("QRSysDataDate1");
    auto& detail = Rapport.AjouterBande(TQRBandType::rbDetail, "Detail");
    Bande = &detail;
    Montant = &detail.Ajouter<TQRLabel>("QRLabelMontant");
    Montant->Width = 12;
    Montant->Font.Taille = 10;
    Fiche.DefinirQuickRep(Rapport);
  }

  TContexteEdition FAvant;
  std::shared_ptr<ServicesGEDNote> Ged = std::make_shared<ServicesGEDNote>();
  std::string Cabinet = "Cabinet Dupont";
  bool DateAffichee = true;
  bool AccesClient = false, AccesWeb = false;
  bool Droit = true;
  TQuickRep Rapport;
  TFicheBDDEdition Fiche;
  TQRShape *Gauche = nullptr, *Milieu = nullptr, *Droite = nullptr;
  TQRLabel *LibelleCabinet = nullptr, *LibelleDossier = nullptr, *LibellePage = nullptr, *Montant = nullptr;
  TQRSysData* Date = nullptr;
  TQRCustomBand* Bande = nullptr;
};

TEST_F(FicheEdition, EnteteCadresElargisEtDeplaces) {
  Construire(Mm(200), Mm(120));
  EXPECT_EQ(Px(Gauche->Width), 300);
  EXPECT_EQ(Px(Milieu->Left), 305);
  EXPECT_EQ(Px(Milieu->Width), 650 - 305 - 5);
  EXPECT_EQ(Px(Gauche->Height), 33);
  EXPECT_EQ(LibelleCabinet->Caption, "Cabinet Dupont");
  EXPECT_TRUE(LibelleCabinet->WordWrap);
  // The header labels stop auto-sizing, so that they wrap and stretch in their frames.
  for (const TQRLabel* l : {LibelleCabinet, LibelleDossier, LibellePage}) {
    EXPECT_FALSE(l->AutoSize) << l->Name;
    EXPECT_TRUE(l->AutoStretch) << l->Name;
  }
  EXPECT_EQ(Px(LibelleCabinet->Left), 5);
  // Each frame is brought to the front before its label, so that no frame covers a label.
  std::vector<std::string> ordre;
  for (const auto& e : Rapport.Bandes().front()->Elements()) ordre.push_back(e->Name);
  EXPECT_EQ(ordre, (std::vector<std::string>{"CadreGauche", "QRLabelNomCabinet", "CadreDroite", "QRLabelPage",
                                             "QRSysDataDate1", "CadreMilieu", "QRLabelNomDossier"}));
}

TEST_F(FicheEdition, NomDeCabinetLongFaitGrandirLesCadres) {
  Cabinet = "Société d'expertise comptable et de commissariat aux comptes des Hauts-de-France et de Normandie réunies";
  Construire(Mm(200), Mm(120));
  EXPECT_GT(Px(Gauche->Height), 33);
  EXPECT_EQ(Px(Milieu->Height), Px(Gauche->Height));
  EXPECT_EQ(Px(Droite->Height), Px(Gauche->Height));
  EXPECT_EQ(Px(LibelleCabinet->Top), 1);
}

TEST_F(FicheEdition, MontantsRetrecisPuisRestaures) {
  Construire(Mm(300), Mm(305));
  Fiche.GestionMilliard = true;
  // 20 mm: smaller, never below 6 points, blanks kept.
  Montant->Width = 20;
  std::string valeur = "1 234 567 890";
  Montant->OnPrint(*Montant, valeur);
  EXPECT_LT(Montant->Font.Taille, 10);
  EXPECT_GE(Montant->Font.Taille, 6);
  EXPECT_EQ(valeur, "1 234 567 890");
  ASSERT_EQ(Fiche.TabComposantsMilliard.size(), 1u);
  Bande->AfterPrint(*Bande, true);
  EXPECT_EQ(Montant->Font.Taille, 10);
  EXPECT_TRUE(Fiche.TabComposantsMilliard.empty());
  // 12 mm: still too wide at 6 points, so the blanks go.
  Montant->Width = 12;
  Montant->OnPrint(*Montant, valeur);
  EXPECT_EQ(Montant->Font.Taille, 6);
  EXPECT_EQ(valeur, "1234567890");
  Bande->AfterPrint(*Bande, true);
  EXPECT_EQ(Montant->Font.Taille, 10);
  // A text that is no number is left alone.
  std::string texte = "Total général des comptes";
  Montant->OnPrint(*Montant, texte);
  EXPECT_EQ(Montant->Font.Taille, 10);
}

// The firm is named unless the commons run in client access, where the company-accounting web access
// still names it.
TEST_F(FicheEdition, NomDuCabinetSelonLAcces) {
  Construire(Mm(300), Mm(305));
  const struct {
    bool Client, Web, Affiche;
  } cas[] = {{false, false, true}, {true, false, false}, {true, true, true}};
  for (const auto& c : cas) {
    AccesClient = c.Client, AccesWeb = c.Web;
    Fiche.BrancherDateEdition();
    EXPECT_EQ(LibelleCabinet->Enabled, c.Affiche) << c.Client << c.Web;
  }
}

TEST_F(FicheEdition, DateDEditionMasquee) {
  Construire(Mm(300), Mm(305));
  std::string v = "18/12/2026";
  Date->OnPrint(*Date, v);
  EXPECT_EQ(v, "18/12/2026");
  DateAffichee = false;
  Date->OnPrint(*Date, v);
  EXPECT_EQ(v, "");
}

TEST_F(FicheEdition, ClassementEtMailDeLaPrevisualisation) {
  Construire(Mm(300), Mm(305));
  Fiche.FctCode = "EGL";
  Rapport.ReportTitle = "Grand livre";
  TFormPrevisuGen previsu;
  Fiche.PreparerPrevisualisation(previsu);
  EXPECT_EQ(previsu.CheminEtats, "Software\\VELTA-ROMIS\\ZOZIvedid\\ChoixImpression");
  ASSERT_TRUE(Fiche.SurGEDClick);
  Fiche.SurGEDClick(previsu, "/tmp/GED.PDF", {cuiGEDAuto, cuiGEDAutreDossier}, true);
  EXPECT_EQ(Rapport.ReportTitle, "Grand livre (EGL)");  // the mask's name
  EXPECT_EQ(Ged->Lignes, std::vector<std::string>{"EGL|/tmp/GED.PDF;Grand livre (EGL);1|2"});
  EXPECT_EQ(Fiche.IdentifiantGedEdition, 42);

  auto messagerie = std::make_shared<MessagerieNote>();
  DefinirMessagerie(messagerie);
  Fiche.SurMailClick(previsu, "client@exemple.fr", "/tmp/Grand livre.pdf");
  EXPECT_EQ(messagerie->Envois,
            std::vector<std::string>{"client@exemple.fr|Transfert d'une édition par e-mail|Edition générée le|/tmp/Grand livre.pdf"});
}

// The form's preview: the generic preview beside the form, not modal, with the form's report, handlers and
// button manager; it frees itself when closed.
TEST_F(FicheEdition, PrevisualisationNonModale) {
  TFicheBDDEdition sansRapport;
  EXPECT_EQ(sansRapport.Previsualiser(), nullptr);
  Construire(Mm(300), Mm(305));
  Fiche.FctCode = "EGL";
  TGestionBoutonPrevGen boutons;
  boutons.SurClickBouton[1] = [] {};
  Fiche.GestionBoutonPrev = &boutons;
  QPointer<TFormPrevisuGen> previsu = Fiche.Previsualiser();
  ASSERT_TRUE(previsu);
  EXPECT_TRUE(previsu->isVisible());
  EXPECT_FALSE(previsu->isModal());
  EXPECT_EQ(previsu->parent(), &Fiche);
  EXPECT_EQ(previsu->QuickRepActif(), &Rapport);
  EXPECT_FALSE(previsu->FGererMacros);
  EXPECT_EQ(previsu->CheminEtats, "Software\\VELTA-ROMIS\\ZOZIvedid\\ChoixImpression");  // prepared by the form
  EXPECT_TRUE(previsu->BoutonUtilisateur(2)->isVisibleTo(previsu));
  EXPECT_FALSE(previsu->BoutonUtilisateur(1)->isVisibleTo(previsu));
  previsu->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(previsu.isNull());
}

// The form's close query decides for its preview, which it is asked about as Sender: refused, the preview
// stays (title bar or its "Fermer" button); allowed, it closes and frees itself. The form is not asked.
TEST_F(FicheEdition, PrevisualisationDemandeLaFermetureALaFiche) {
  Construire(Mm(300), Mm(305));
  bool accord = false;
  std::vector<QObject*> demandes;
  Fiche.OnCloseQuery = [&](TKELFormAbstraite& Sender, bool& CanClose) {
    demandes.push_back(&Sender);
    CanClose = accord;
  };
  QPointer<TFormPrevisuGen> previsu = Fiche.Previsualiser();
  ASSERT_TRUE(previsu);
  previsu->close();
  previsu->findChild<QPushButton*>("BtnFermer")->click();
  ASSERT_TRUE(previsu);
  EXPECT_TRUE(previsu->isVisible());
  EXPECT_EQ(demandes, (std::vector<QObject*>{previsu.data(), previsu.data()}));
  accord = true;
  previsu->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(previsu.isNull());
  EXPECT_EQ(demandes.size(), 3u);
}

// A language change translates the captioned labels from their first caption; language 0 gives it back.
TEST_F(FicheEdition, LangueDesLibelles) {
  class Dictionnaire : public TChargementLangages {
  public:
    std::vector<TStringList> DataSet() override { return {{"ETAT", "Page :", "Page:", "Seite:"}}; }
  };
  // The dictionary loads once for the process: this program's only one.
  if (!ChargementLangages) ChargementLangages = std::make_unique<Dictionnaire>();
  Construire(Mm(300), Mm(305));
  Fiche.ContexteTraductionQR = "ETAT";
  Fiche.SetLangue(2);
  EXPECT_EQ(LibellePage->Caption, "Seite:");
  EXPECT_EQ(LibelleCabinet->Caption, "Cabinet Dupont");  // not in the dictionary
  Fiche.SetLangue(1);
  EXPECT_EQ(LibellePage->Caption, "Page:");
  Fiche.SetLangue(0);
  EXPECT_EQ(LibellePage->Caption, " Page : ");
}

// Without a double the edition files through the program's own document management: on a workstation
// where none is configured nothing is filed and nothing is raised.
TEST_F(FicheEdition, ClassementParLaGEDDuProgramme) {
  DefinirServicesEditionGED(nullptr);
  const uint8_t programme = ProgrammeGED();
  ProgrammeGED() = 0;
  Construire(Mm(300), Mm(305));
  Fiche.FctCode = "EGL";
  Rapport.ReportTitle = "Grand livre";
  TFormPrevisuGen previsu;
  Fiche.ClasserEditionGED(previsu, "/tmp/GED.PDF", {cuiGEDAuto}, false);
  EXPECT_EQ(Fiche.IdentifiantGedEdition, -1);
  ProgrammeGED() = programme;
  LibererModulesDonnees();
}

TEST_F(FicheEdition, OptionsGEDSelonLeDroit) {
  QCheckBox ged, sceau;
  QRadioButton autoB, manuel;
  Droit = false;
  TFicheBDDEdition::ConfigurerOptionsGED("EGL", &ged, &autoB, nullptr, &sceau, &manuel);
  EXPECT_FALSE(ged.isEnabled());
  EXPECT_FALSE(autoB.isEnabled());
  EXPECT_FALSE(manuel.isEnabled());
  Droit = true;
  QCheckBox ged2, sceau2;
  QRadioButton auto2, manuel2;
  TFicheBDDEdition::ConfigurerOptionsGED("EGL", &ged2, &auto2, nullptr, &sceau2, &manuel2);
  EXPECT_TRUE(auto2.isEnabled());
  EXPECT_TRUE(manuel2.isEnabled());
  EXPECT_EQ(ged2.toolTip().toStdString(), "Pas de plan de classement défini");
}

}  // namespace
}  // namespace kel

namespace kel {
namespace {

// The program's own rule for the edition date: in an accounting run without a dossier, the firm's setting
// CAB_AFF_DATE_EDITION; "N" hides the date on the print.
TEST(ContexteEditionDuProgramme, DateDEditionSelonLeCabinet) {
  TMemTable cabinet;
  cabinet.FieldDefs().Add("CAB_AFF_DATE_EDITION", ftString, 1);
  cabinet.Open();
  cabinet.Append();
  cabinet.FieldByName("CAB_AFF_DATE_EDITION").SetAsString("N");
  cabinet.Post();
  const TAppli appli = AppliEnCours();
  const TTablesDossier tables = TablesDossier();
  AppliEnCours() = TAppli{aCompta};
  DefinirTablesDossier({nullptr, &cabinet, nullptr});
  struct TRetour {
    TAppli A;
    TTablesDossier T;
    ~TRetour() {
      AppliEnCours() = A;
      DefinirTablesDossier(T);
    }
  } retour{appli, tables};
  TQuickRep rapport;
  auto& entete = rapport.AjouterBande(TQRBandType::rbPageHeader, "Entete");
  TQRSysData& date = entete.Ajouter<TQRSysData>("QRSysDataDate1");
  TFicheBDDEdition fiche;
  fiche.DefinirQuickRep(rapport);
  std::string v = "18/12/2026";
  date.OnPrint(date, v);
  EXPECT_EQ(v, "");
  cabinet.Edit();
  cabinet.FieldByName("CAB_AFF_DATE_EDITION").SetAsString("O");
  cabinet.Post();
  v = "18/12/2026";
  date.OnPrint(date, v);
  EXPECT_EQ(v, "18/12/2026");
}

}  // namespace
}  // namespace kel
