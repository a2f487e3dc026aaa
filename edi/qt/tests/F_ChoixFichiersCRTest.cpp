// The dialogs the reports are read through, offscreen: the file choice (exclusions whatever their case, the
// status, one file only when asked, a cancel that keeps nothing) and the portal report dialog (its period,
// the portal's own controls, a period the wrong way round); then the follow-up's "Lecture CR..." on a real
// firm: the right it asks, the chosen report applied to the log through the batch of answers.
#include <QApplication>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationTest.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "structures/U_BaseLivree.h"
#include "ui/KELModal.h"
#include "ui/TAttente.h"
#include "ui/qt/KELFormes.h"
#include "edi/qt/F_ChoixFichiersCR.h"
#include "edi/qt/F_GestionEnvoisEDI_TDFC.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

// Ticks the files named in the choice dialog and validates, or cancels; records every modal form.
class TExecuteurChoix : public IExecuteurModal {
public:
  int Executer(IFormeModale& Forme) override {
    Formes.push_back(Forme.NomForme());
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<TFormChoixFichierListeCheck*>(w); f && Forme.NomForme() == "FormChoixFichierListeCheck") {
        Proposes.clear();
        for (int i = 0; i < f->ListeCheck->count(); ++i) {
          Proposes.push_back(f->ListeCheck->item(i)->text().toStdString());
          if (std::find(ACocher.begin(), ACocher.end(), Proposes.back()) != ACocher.end())
            f->ListeCheck->item(i)->setCheckState(Qt::Checked);
        }
        Titre = f->windowTitle().toStdString();
        if (!Valider) return mrCancel;
        f->BtnValider->click();
        return mrOk;
      }
    return mrCancel;
  }
  std::vector<std::string> Formes, Proposes, ACocher;
  std::string Titre;
  bool Valider = true;
};

class DialoguesLectureCR : public TDossierOuvertTest {
protected:
  DialoguesLectureCR() {
    KELModal::DefinirExecuteur(Executeur);
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Operateur);
    FLire = TFormLectureCRWSJDC::LireRapports;
    TFormLectureCRWSJDC::LireRapports = [this](const TDemandeLectureCRWS& d) { Demandes.push_back(d); };
    FRecep = Chemin("recep");
    fs::create_directories(FRecep);
  }
  ~DialoguesLectureCR() override {
    TFormLectureCRWSJDC::LireRapports = FLire;
    KelMessageDlg::DefinirDialogue(nullptr);
    KELModal::DefinirExecuteur(nullptr);
    test::RetirerFenetresQt();
  }
  void Fichier(const char* Nom, const std::string& Texte = "x") { std::ofstream(fs::path(FRecep) / Nom) << Texte; }
  std::shared_ptr<TExecuteurChoix> Executeur = std::make_shared<TExecuteurChoix>();
  std::shared_ptr<test::TOperateurReponses> Operateur = std::make_shared<test::TOperateurReponses>(mrOk);
  std::vector<TDemandeLectureCRWS> Demandes;
  std::string FRecep;

private:
  std::function<void(const TDemandeLectureCRWS&)> FLire;
};

TEST_F(DialoguesLectureCR, ChoixDesFichiers) {
  {
    TChoixFichierListeCheck vide;
    vide.CheminRecherche = FRecep;
    vide.Form().Preparer("", "&Valider");
    EXPECT_EQ(vide.Form().StatusBar->text().toStdString(), "0 fichier(s)");
  }

  for (const char* n : {"a.edi", "b.CLU", "c.xml", "d.txt"}) Fichier(n);
  TChoixFichierListeCheck c;
  c.CheminRecherche = FRecep;
  c.ExclusionFichier = "*.bat;*.dll;*.ini;*.sys;*.clu;*.xml";
  c.TitreFenetre = "Choix des fichiers compte-rendu à incorporer";
  Executeur->ACocher = {"a.edi", "d.txt"};
  ASSERT_TRUE(c.Executer());
  EXPECT_EQ(Executeur->Proposes, (std::vector<std::string>{"a.edi", "d.txt"}));
  EXPECT_EQ(Executeur->Titre, "Choix des fichiers compte-rendu à incorporer");
  EXPECT_EQ(c.ListeFichiers(), (std::vector<std::string>{"a.edi", "d.txt"}));
  EXPECT_EQ(c.CheminRecherche, FRecep);
  EXPECT_EQ(c.Form().StatusBar->text().toStdString(), "2 fichier(s) (2 sélectionné(s))");

  // One file only: ticking another unticks the first.
  TFormChoixFichierListeCheck& f = c.Form();
  f.MultiSelection = false;
  f.RemplirListe();
  f.ListeCheck->item(0)->setCheckState(Qt::Checked);
  f.ListeCheck->item(1)->setCheckState(Qt::Checked);
  EXPECT_EQ(f.ListeCheck->item(0)->checkState(), Qt::Unchecked);
  f.CheckBoxToutSelectionner->setChecked(true);
  EXPECT_EQ(f.CheckBoxToutSelectionner->text().toStdString(), "Tout désélectionner");
  EXPECT_EQ(f.StatusBar->text().toStdString(), "2 fichier(s) (2 sélectionné(s))");

  Executeur->Valider = false;
  EXPECT_FALSE(c.Executer());
  EXPECT_TRUE(c.ListeFichiers().empty());
}

TEST_F(DialoguesLectureCR, LectureParLePortail) {
  TFormLectureCRWSJDC d;
  d.Preparer(EncodeDate(2026, 1, 3));
  EXPECT_EQ(d.EditDateDebut->text().toStdString(), "27/12/2025");
  EXPECT_EQ(d.EditDateFin->text().toStdString(), "03/01/2026");
  EXPECT_TRUE(d.RadioNonRecuperes->isChecked());
  // A firm on ASPOne: its logo, no reading type.
  EXPECT_TRUE(d.GroupBoxTypeLecture->isHidden());
  EXPECT_EQ(d.LabelLogo->accessibleName(), "ASPOne");
  const QImage aspone = d.LabelLogo->pixmap().toImage();
  EXPECT_FALSE(aspone.isNull());
  EXPECT_TRUE(d.LectureClick());
  ASSERT_EQ(Demandes.size(), 1u);
  EXPECT_FALSE(Demandes[0].JeDeclare);
  EXPECT_EQ(Demandes[0].Debut, EncodeDate(2025, 12, 27));
  EXPECT_EQ(Demandes[0].NomLogiciel, "Ledgora");

  d.EditDateDebut->setText("04/01/2026");
  EXPECT_FALSE(d.LectureClick());
  EXPECT_EQ(Operateur->Messages.back(), "La date de début est supérieure à la date de fin !");
  EXPECT_EQ(Demandes.size(), 1u);

  Sql("UPDATE CABINET SET CAB_WS_JDC = True WHERE CAB_CODE = \"1\"", "DB_C_COMMUN");
  Rafraichir(DataModuleBDDCommun().TableCABINET());
  d.Preparer(EncodeDate(2026, 1, 3));
  EXPECT_FALSE(d.GroupBoxTypeLecture->isHidden());
  EXPECT_EQ(d.LabelLogo->accessibleName(), "JeDeclare");
  EXPECT_NE(d.LabelLogo->pixmap().toImage(), aspone);
  d.RadioTous->setChecked(true);
  EXPECT_TRUE(d.LectureClick());
  EXPECT_TRUE(Demandes.back().JeDeclare);
  EXPECT_FALSE(Demandes.back().NonRecuperes);
}

// A wait form that keeps the titles and texts the report reading shows in it.
class TAttenteLectureCRNotee : public IFormAttente {
public:
  TAttenteLectureCRNotee(TAttente& Proprietaire, std::vector<std::string>& Notes) : FProprietaire(Proprietaire), FNotes(Notes) {}
  void AppliquerTitre(const std::string& Titre) override { FNotes.push_back(Titre); }
  void AppliquerTexte(const std::string& Texte) override { FNotes.push_back(Texte); }
  void AppliquerPosition(int) override {}
  void AppliquerValeurMax(int) override {}
  void AppliquerBoutonAnnuler(bool) override {}
  void Rafraichir() override {}
  void ExecuterModal() override { FErreur = FProprietaire.LancerTraitement(&FProprietaire); }
  bool Annule() const override { return false; }
  bool Erreur() const override { return FErreur; }

private:
  TAttente& FProprietaire;
  std::vector<std::string>& FNotes;
  bool FErreur = false;
};

TEST_F(DialoguesLectureCR, LectureCRDuSuivi) {
  Sql("UPDATE CABINET SET CAB_ENVOIMAIL_RECEP = \"" + FRecep + "\" WHERE CAB_CODE = \"1\"", "DB_C_COMMUN");
  Fichier("c.edi", "rien");
  Fichier("d.CLU");
  TFormGestionEnvoisEDI_TDFC f;
  f.Droit = [](const std::string& Fonction, const std::string&) { return Fonction != "CICR"; };
  f.Preparer(teTVA);
  f.LectureCRClick();
  EXPECT_EQ(Operateur->Messages.back(), "Vous n'avez pas la fonction \"CICR\" pour effectuer la lecture de CR !");
  EXPECT_TRUE(Executeur->Formes.empty());

  // Allowed, the unread file is offered at showing; the chosen one goes to the batch of answers, whose outcome
  // window follows.
  f.Droit = [](const std::string&, const std::string&) { return true; };
  Operateur->Reponses = {mrYes};
  Executeur->ACocher = {"c.edi"};
  f.VerifierRapports();
  EXPECT_EQ(Operateur->Messages.at(1), "Des fichiers compte-rendu n'ont pas été traités !\rSouhaitez-vous le faire maintenant ?");
  EXPECT_EQ(Executeur->Proposes, (std::vector<std::string>{"c.edi"}));
  EXPECT_EQ(Executeur->Formes, (std::vector<std::string>{"FormChoixFichierListeCheck", "FormCompteRenduACS_ARS"}));

  // The reading runs in its wait window; the list read again walks its dossier breaks in one of its own.
  std::vector<std::string> notes;
  TAttente::DefinirFabrique(
      [&notes](TAttente& Proprietaire) { return std::make_unique<TAttenteLectureCRNotee>(Proprietaire, notes); });
  struct TSansFabrique {
    ~TSansFabrique() { TAttente::DefinirFabrique(nullptr); }
  } sansFabrique;
  Executeur->ACocher.clear();
  f.LectureCRClick();
  EXPECT_EQ(notes, (std::vector<std::string>{"Lecture du compte-rendu du fichier",
                                             "Récupération de la liste des compte-rendus à traiter...", "Patientez",
                                             "Traitement en cours..."}));
}

TEST_F(DialoguesLectureCR, LectureCRDeLaPaie) {
  // The payroll commons, made from the program's structure file, hold one DUCS filing waiting for its answer.
  fs::create_directories(Chemin("paie"));
  fs::copy_file(RepertoireStructuresSources() / "DB_C_PAIE.STRUCT", Chemin("paie/DB_C_PAIE.STRUCT"));
  CreerBaseDepuisStructure(Chemin("paie/DB_C_PAIE.STRUCT"), Chemin("paie/C_PAIE.DB"));
  std::unique_ptr<TKELDataBase> paie =
      KELBdd::CreerConnexion(Chemin("paie/C_PAIE.DB"), "DB_C_PAIE", true, "", Chemin("paie"), "DB_C_PAIE.STRUCT");
  Sql("INSERT INTO GEN_EDI_TDFC (CAB_CODE, DOS_CODE, GET_NUM, GET_TYPE_EDI, GET_TYPE_ENVOI, GET_MILLESIME) VALUES "
      "(\"1\", \"D1\", \"REFD1\", \"B\", \"R\", 2025)",
      "DB_C_PAIE");
  Sql("UPDATE CABINET SET CAB_ENVOIMAIL_RECEP = \"" + FRecep + "\" WHERE CAB_CODE = \"1\"", "DB_C_COMMUN");
  Fichier("ducs.xml", "<avisConformiteSigne><referenceClient>REFD1</referenceClient><sujet>DUCS 03/2025</sujet>"
                      "<dateAcs>2025-03-06T14:30:05</dateAcs><statutAcs>00</statutAcs><declarationsAcceptees>"
                      "<flux>ducs</flux><statut>00</statut></declarationsAcceptees></avisConformiteSigne>");
  Fichier("ducs.edi");
  const TAppli appli = AppliEnCours();
  AppliEnCours() = {aPaie};
  struct TRetour {
    TAppli A;
    ~TRetour() { AppliEnCours() = A; }
  } retour{appli};
  TFormGestionEnvoisEDI_TDFC f;
  f.Droit = [](const std::string& Fonction, const std::string&) { return Fonction == "PICR" || Fonction == "PEDI"; };
  f.Preparer(teDUCS);
  Executeur->ACocher = {"ducs.xml"};
  f.LectureCRClick();
  // The payroll's companion files are not offered; the XML answer goes to the payroll log, not to the EDIFACT reader.
  EXPECT_EQ(Executeur->Proposes, (std::vector<std::string>{"ducs.xml"}));
  EXPECT_EQ(LignesRequete("SELECT GET_NIVEAU_ACS FROM GEN_EDI_TDFC", "DB_C_PAIE"), (std::vector<std::string>{"A"}));
  EXPECT_EQ(Executeur->Formes, (std::vector<std::string>{"FormChoixFichierListeCheck", "FormCompteRenduACS_ARS"}));
  paie->Close();
}

}  // namespace
}  // namespace kel
