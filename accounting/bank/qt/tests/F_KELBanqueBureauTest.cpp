// The statement desk offscreen on a real dossier (Jet files), made through the form registry and freed after
// each case: the opening list and its drawing (progress colours, the image of requests and holds), ticking by
// click and space bar, sorting by titles, the dossier filter with and without the right to see unassigned
// statements, the reconciliation choice, allocation under a hold, the right click in the "Tâche" column,
// deletion, the merges (ticked, between two dates through the dates window, by month) and the dates window's
// refusal that holds even on cancel.
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <utime.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "accounting/bank/BureauReleves.h"
#include "accounting/bank/D_KELBank.h"
#include "platformlink/composant/KELQuibClientCOM.h"
#include "platformlink/tests/FabriqueQuibTest.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "ui/TAttente.h"
#include "ui/qt/TKELCreerFiches.h"
#include "accounting/bank/qt/F_KELBanque.h"
#include "accounting/bank/qt/F_KELBanqueSaisie.h"
#include "accounting/bank/qt/F_SelectionDateFusion.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "ui/qt/tests/AttentesNotees.h"

namespace kel {
namespace {

const char* const DroitsBureau[] = {"TOUV", "CPCC", "TDBQ", "CRRJ", "TPRB"};

// Every case runs on a dossier kept on Jet files and on one kept on the SQLite engine: the desk's write blocks
// and transactions are taken on its databases whatever their engine.
class BureauReleves : public TDossierOuvertTest, public ::testing::WithParamInterface<bool> {
protected:
  BureauReleves() : TDossierOuvertTest(SurSQLite()) {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
    Sql("DELETE FROM KEL_BANQUE", "DB_C_COMPTA");
    Sql("DELETE FROM KEL_BANQUE_LIGNE");
    Sql("DELETE FROM TACHE");
    if (Lignes("SELECT COUNT(*) FROM PARAMETRE_COMPTA") == std::vector<std::string>{"0"})
      Sql("INSERT INTO PARAMETRE_COMPTA (PAR_COMPTA_AUTO_RELEVE) VALUES (\"\")");
    Sql("UPDATE PARAMETRE_COMPTA SET PAR_COMPTA_AUTO_RELEVE = \"\"");
    // The daily control ran already today: no stale-hold release behind the cases' backs.
    ParametreCabinet("CAB_DER_CTRL_KELBANQ", Variant(FormatDateTime("dd/mm/yyyy hh:nn:ss", Now())));
    Accorder({"CPCC"});
    TFormIntErreurs::DefinirFenetre([this](TFormIntErreurs& E) {
      Rapports.push_back({E.Caption, E.Liste().Lignes()});
      return static_cast<int>(mrOk);
    });
  }
  // The case's parameter, read before the dossier is opened (the fixture's own GetParam needs it built).
  static bool SurSQLite() {
    const ::testing::TestInfo* cas = ::testing::UnitTest::GetInstance()->current_test_info();
    return cas != nullptr && cas->value_param() != nullptr && std::string(cas->value_param()) == "true";
  }
  ~BureauReleves() override {
    LibererCreerFiches();
    TFormIntErreurs::DefinirFenetre({});
    Accorder({});
    test::RetirerFenetresQt();
  }
  static void Accorder(std::initializer_list<const char*> Codes) {
    for (const char* d : DroitsBureau) Sql(std::string("DELETE FROM FONCTION WHERE FONC_CODE = '") + d + "'", "DB_C_COMMUN");
    for (const char* c : Codes) Sql(std::string("INSERT INTO FONCTION (FONC_CODE) VALUES ('") + c + "')", "DB_C_COMMUN");
    ChargerSecuritesEnMemoire();
  }
  static void Releve(int Code, const std::string& Dos, TDateTime Perd, TDateTime Perf, int Avanc, const std::string& Uti = "",
                     const std::string& Memo = "", int Sldf = 900) {
    auto q = KELBdd::CreerRequete("DB_C_COMPTA",
                                  "INSERT INTO KEL_BANQUE (KEL_CODE, CAB_CODE, DOS_CODE, KEL_BQBAN, KEL_BQGUI, KEL_BQCPT, KEL_JNL, "
                                  "KEL_PERD, KEL_PERF, KEL_SLDD, KEL_SLDF, KEL_CONTENU, KEL_TRANSFERT, KEL_UTI_CODE) VALUES (:CODE, "
                                  ":CAB, :DOS, \"30003\", \"01234\", \"00012345678\", \"BQ\", :PERD, :PERF, 1000, :SLDF, :MEMO, 0, "
                                  ":UTI)",
                                  false);
    q->ParamByName("CODE").SetAsInteger(Code);
    q->ParamByName("CAB").SetAsString(Dos == "???" ? "?" : "1");
    q->ParamByName("DOS").SetAsString(Dos);
    q->ParamByName("PERD").SetAsDateTime(Perd);
    q->ParamByName("PERF").SetAsDateTime(Perf);
    q->ParamByName("SLDF").SetAsCurrency(Currency::DepuisEntier(Sldf));
    q->ParamByName("MEMO").SetAsString(Memo);
    q->ParamByName("UTI").SetAsString(Uti);
    q->ExecSQL();
    if (Avanc != -2) Sql(Format("UPDATE KEL_BANQUE SET KEL_AVANC = %d WHERE KEL_CODE = %d", Avanc, Code), "DB_C_COMPTA");
  }
  static std::vector<std::string> Colonne(const TFormKELBanque& F, int C) {
    std::vector<std::string> r;
    for (int i = 0; i < F.DBGridKELBanque->rowCount(); ++i) r.push_back(F.DBGridKELBanque->item(i, C)->text().toStdString());
    return r;
  }
  // Whether the icon, rendered at 16 pixels, holds a pixel of that kind.
  static bool Peint(const QIcon& Icone, const std::function<bool(const QColor&)>& Sorte) {
    const QImage i = Icone.pixmap(16, 16).toImage();
    for (int y = 0; y < i.height(); ++y)
      for (int x = 0; x < i.width(); ++x)
        if (i.pixelColor(x, y).alpha() > 200 && Sorte(i.pixelColor(x, y))) return true;
    return false;
  }
  static bool Vert(const QColor& C) { return C.green() > 100 && C.red() < 80 && C.blue() < 80; }
  static bool Jaune(const QColor& C) { return C.red() > 200 && C.green() > 150 && C.blue() < 120; }
  static bool Rouge(const QColor& C) { return C.red() > 150 && C.green() < 60 && C.blue() < 60; }
  static void Cocher(TFormKELBanque& F, int Ligne) {
    QTableWidget* g = F.DBGridKELBanque;
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(Ligne, TFormKELBanque::cSelect)).center());
  }
  // Runs Agir on the shown desk, then closes it.
  static int Montrer(TFormKELBanque& F, std::function<void(TFormKELBanque&)> Agir) {
    test::QuandModal([&F, Agir](QWidget*) {
      Agir(F);
      QApplication::processEvents();
      if (F.isVisible()) QTest::mouseClick(F.XPBitBtnFermer, Qt::LeftButton);
    });
    return ExecuterModal(F);
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrYes);
  std::vector<std::pair<std::string, TStringList>> Rapports;
};

// The open dossier's statements not transferred, newest first; 100 % in green, 0 % in red, nothing for a
// statement not validated; one image in "Tâche" for a request as for a hold; the commands of a desk.
TEST_P(BureauReleves, OuvertureEtDessinDeLaListe) {
  Releve(1, "D1", EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 31), 100);
  Releve(2, "D1", EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), 0, "PC2@marie");
  Releve(3, "D1", EncodeDate(2024, 2, 1), EncodeDate(2024, 2, 29), -2);
  Releve(4, "???", EncodeDate(2024, 2, 1), EncodeDate(2024, 2, 29), -2);
  Sql("INSERT INTO TACHE (KEL_CODE, TA_SUJET) VALUES (1, \"Question\")");
  TFormKELBanque& f = FormKELBanque();
  EXPECT_EQ(&f, &FormKELBanque());
  EXPECT_EQ(CreerFiches().NomsFiches(), std::vector<std::string>{"FormKELBanque"});
  Montrer(f, [](TFormKELBanque& F) {
    EXPECT_EQ(Colonne(F, TFormKELBanque::cCode), (std::vector<std::string>{"2", "3", "1"}));
    EXPECT_EQ(Colonne(F, TFormKELBanque::cAvanc), (std::vector<std::string>{"0", "", "100"}));
    EXPECT_EQ(F.DBGridKELBanque->item(0, TFormKELBanque::cAvanc)->foreground().color(), QColor(Qt::red));
    EXPECT_EQ(F.DBGridKELBanque->item(2, TFormKELBanque::cAvanc)->foreground().color(), QColor(Qt::darkGreen));
    for (int l : {0, 2}) {
      EXPECT_EQ(F.DBGridKELBanque->item(l, TFormKELBanque::cTache)->data(Qt::UserRole).toString(), "dossier_ouvert");
      EXPECT_TRUE(Peint(F.DBGridKELBanque->item(l, TFormKELBanque::cTache)->icon(), Jaune));
    }
    EXPECT_FALSE(F.DBGridKELBanque->item(1, TFormKELBanque::cTache)->data(Qt::UserRole).isValid());
    EXPECT_TRUE(F.DBGridKELBanque->item(1, TFormKELBanque::cTache)->icon().isNull());
    EXPECT_EQ(F.CBoutonListeEdition->property("Image").toString(), "Imprimer");
    EXPECT_FALSE(F.CBoutonListeEdition->icon().isNull());
    EXPECT_EQ(F.XPBitBtnEffacerDos->property("Image").toString(), "Retirer_tout");
    EXPECT_TRUE(Peint(F.XPBitBtnEffacerDos->icon(), Rouge));
    EXPECT_EQ(F.DBGridKELBanque->item(1, TFormKELBanque::cSelect)->data(Qt::UserRole).toString(), "Checkbox");
    EXPECT_FALSE(Peint(F.DBGridKELBanque->item(1, TFormKELBanque::cSelect)->icon(), Vert));
    EXPECT_TRUE(F.windowTitle().endsWith(" - Intégration des relevés bancaires (CFONB)"));
    EXPECT_TRUE(F.RadioEviterTransferes->isChecked());
    EXPECT_TRUE(F.XPBitBtnModif->isVisible());
    EXPECT_FALSE(F.XPBitBtnSelectionner->isVisible());
    EXPECT_FALSE(F.GroupBoxFiltreDos->isVisible());
    EXPECT_FALSE(F.XPBitBtnBqeDossier->isVisible());
    EXPECT_FALSE(F.ActionRecupJedeclare->isEnabled());
    // A click in the tick column and the space bar tick; the space bar moves on.
    Cocher(F, 1);
    EXPECT_EQ(F.DBGridKELBanque->item(1, TFormKELBanque::cSelect)->data(Qt::UserRole).toString(), "check");
    EXPECT_TRUE(Peint(F.DBGridKELBanque->item(1, TFormKELBanque::cSelect)->icon(), Vert));
    F.DBGridKELBanque->setCurrentCell(2, 3);
    QTest::keyClick(F.DBGridKELBanque, Qt::Key_Space);
    EXPECT_EQ(F.ObtenirRelevesSelectionnes().Codes, (std::vector<int32_t>{3, 1}));
    QTest::mouseClick(F.XPBitBtnDeselectionTous, Qt::LeftButton);
    EXPECT_TRUE(F.ObtenirRelevesSelectionnes().Codes.empty());
    QTest::mouseClick(F.XPBitBtnSelectionTous, Qt::LeftButton);
    EXPECT_EQ(F.ObtenirRelevesSelectionnes().Codes.size(), 3u);
    // Titles: ascending, descending, ascending again.
    F.TitreClique(TFormKELBanque::cCode);
    EXPECT_EQ(F.DBGridKELBanque->horizontalHeaderItem(TFormKELBanque::cCode)->text(), "Code>");
    EXPECT_EQ(Colonne(F, TFormKELBanque::cCode), (std::vector<std::string>{"1", "2", "3"}));
    F.TitreClique(TFormKELBanque::cCode);
    EXPECT_EQ(F.DBGridKELBanque->horizontalHeaderItem(TFormKELBanque::cCode)->text(), "Code<");
    EXPECT_EQ(Colonne(F, TFormKELBanque::cCode), (std::vector<std::string>{"3", "2", "1"}));
    F.TitreClique(TFormKELBanque::cPerd);
    EXPECT_EQ(F.DBGridKELBanque->horizontalHeaderItem(TFormKELBanque::cCode)->text(), "Code");
    EXPECT_EQ(Colonne(F, TFormKELBanque::cCode), (std::vector<std::string>{"1", "3", "2"}));
    F.RadioTous->setChecked(true);
    EXPECT_EQ(F.DBGridKELBanque->rowCount(), 3);
  });
}

// Unticking "Dossier en cours" opens the chooser; a cancel ticks it again. The clear button shows the
// unassigned statements with the right "TOUV" without dossier, and an empty list without it.
TEST_P(BureauReleves, FiltreDossierEtNonAffectes) {
  Releve(1, "D1", EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 31), -2);
  Releve(4, "???", EncodeDate(2024, 2, 1), EncodeDate(2024, 2, 29), -2);
  for (bool droit : {true, false}) {
    Accorder(droit ? std::initializer_list<const char*>{"CPCC", "TOUV"} : std::initializer_list<const char*>{"CPCC"});
    TFormKELBanque& f = FormKELBanque();
    int choix = 0;
    f.ChoisirDossier = [&](bool AvecNonAffecte, std::string& Cab, std::string& Dos) {
      EXPECT_TRUE(AvecNonAffecte);
      if (++choix == 1) return false;
      Cab = "1";
      Dos = "D1";
      return true;
    };
    Montrer(f, [&](TFormKELBanque& F) {
      EXPECT_EQ(F.AfficherNonAffectes, droit);
      QTest::mouseClick(F.CheckBoxEnCours, Qt::LeftButton);
      EXPECT_TRUE(F.CheckBoxEnCours->isChecked());
      QTest::mouseClick(F.CheckBoxEnCours, Qt::LeftButton);
      EXPECT_FALSE(F.CheckBoxEnCours->isChecked());
      EXPECT_TRUE(F.GroupBoxFiltreDos->isVisible());
      EXPECT_FALSE(F.ComboBoxJnl->isVisible());
      EXPECT_EQ(F.EditFiltreDos->text(), "D1");
      EXPECT_EQ(Colonne(F, TFormKELBanque::cCode), std::vector<std::string>{"1"});
      QTest::mouseClick(F.XPBitBtnEffacerDos, Qt::LeftButton);
      EXPECT_EQ(F.EditFiltreDos->text(), droit ? "???" : "");
      EXPECT_EQ(Colonne(F, TFormKELBanque::cCode), droit ? std::vector<std::string>{"4"} : std::vector<std::string>{});
      EXPECT_EQ(F.XPBitBtnSupprimer->isEnabled(), droit);
      EXPECT_TRUE(F.CheckBoxEnCours->isEnabled());
    });
    LibererCreerFiches();
  }
}

// Reconciliation mode: only "&Sélectionner"; the open dossier's statement is chosen (code, last day, closing
// balance); an unassigned one after the question, and it becomes the dossier's; another dossier's is refused.
TEST_P(BureauReleves, ChoixPourLeRapprochement) {
  Releve(1, "D1", EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 31), 100, "", "", 750);
  Releve(2, "???", EncodeDate(2024, 2, 1), EncodeDate(2024, 2, 29), 100, "", "", 640);
  Releve(3, "D2", EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), 100);
  Sql("UPDATE KEL_BANQUE SET KEL_TRANSFERT = DATESERIAL(2024, 4, 1)", "DB_C_COMPTA");
  TFormKELBanque& f = FormKELBanque();
  f.FRapprochement = true;
  const int r = Montrer(f, [](TFormKELBanque& F) {
    EXPECT_TRUE(F.XPBitBtnSelectionner->isVisible());
    EXPECT_FALSE(F.XPBitBtnSelectionTous->isVisible());
    EXPECT_FALSE(F.XPBitBtnFusionner->isVisible());
    EXPECT_TRUE(F.RadioUniquementTransferes->isChecked());
    EXPECT_EQ(F.windowTitle(), "Sélectionner/Importer le fichier du relevé de la banque");
    ASSERT_EQ(F.DBGridKELBanque->rowCount(), 1);
    QTest::mouseClick(F.XPBitBtnSelectionner, Qt::LeftButton);
  });
  EXPECT_EQ(r, mrOk);
  EXPECT_EQ(f.FCodeReleve, 1);
  EXPECT_EQ(f.FDateFinReleve, "31/01/2024");
  EXPECT_EQ(f.FSoldeFinReleve, Currency::DepuisEntier(750));
  EXPECT_FALSE(f.FRapprochement);

  f.FRapprochement = true;
  f.ChoisirDossier = [](bool, std::string& Cab, std::string& Dos) {
    Cab = "?";
    Dos = "???";
    return true;
  };
  Reponses->Reponses = {mrNo, mrYes};
  Montrer(f, [](TFormKELBanque& F) {
    QTest::mouseClick(F.CheckBoxEnCours, Qt::LeftButton);
    ASSERT_EQ(Colonne(F, TFormKELBanque::cCode), std::vector<std::string>{"2"});
    QTest::mouseClick(F.XPBitBtnModif, Qt::LeftButton);  // hidden, but still the reconciliation choice
    EXPECT_TRUE(F.isVisible());
    QTest::mouseClick(F.XPBitBtnSelectionner, Qt::LeftButton);
  });
  EXPECT_EQ(f.FCodeReleve, 2);
  ASSERT_EQ(Reponses->Messages.size(), 2u);
  EXPECT_EQ(Reponses->Messages[0].rfind("Le relevé sélectionné n'est pas affecté au dossier en cours !", 0), 0u);
  EXPECT_EQ(Lignes("SELECT CAB_CODE, DOS_CODE FROM KEL_BANQUE WHERE KEL_CODE = 2", "DB_C_COMPTA"), std::vector<std::string>{"1|D1"});
}

// "&Modifier..." holds the statement while the allocation window is open and frees it after; another user's
// hold refuses it; a right click in "Tâche" removes a request first, then, asked again, the hold.
TEST_P(BureauReleves, ModificationSousVerrouEtClicDroit) {
  Releve(1, "D1", EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 31), -2, "", "05;010124;010124;VIR;;0;0;10;0;;\r\n");
  Releve(2, "D1", EncodeDate(2024, 2, 1), EncodeDate(2024, 2, 29), 0, "PC2@marie");
  TFormKELBanque& f = FormKELBanque();
  std::string pendant;
  Montrer(f, [&](TFormKELBanque& F) {
    F.DBGridKELBanque->setCurrentCell(1, 2);
    test::QuandModal([&](QWidget* w) {
      pendant = LireUtilisateurReleve(1);
      EXPECT_NE(qobject_cast<TFormKELBanqueSaisie*>(w), nullptr);
      qobject_cast<QDialog*>(w)->reject();
    });
    QTest::mouseClick(F.XPBitBtnModif, Qt::LeftButton);
    EXPECT_EQ(pendant, IdentiteBureauReleves().substr(0, 30));
    EXPECT_EQ(LireUtilisateurReleve(1), "");
    EXPECT_EQ(Colonne(F, TFormKELBanque::cCode), (std::vector<std::string>{"2", "1"}));
    F.DBGridKELBanque->setCurrentCell(0, 2);
    Reponses->Messages.clear();
    QTest::mouseClick(F.XPBitBtnModif, Qt::LeftButton);
    ASSERT_EQ(Reponses->Messages.size(), 1u);
    EXPECT_EQ(Reponses->Messages[0], "Impossible d'effectuer cette opération !\r\nCe relevé est en cours d'utilisation par PC2@marie\r\n"
                                     "Vous pouvez faire un clic droit dans la colonne tâche pour le dévérouiller.");
    F.Taches.insert(2);
    F.ClicDroit(0, TFormKELBanque::cTache);
    EXPECT_EQ(Reponses->Messages.back(), "Etes-vous sûr de vouloir supprimer la demande d'information de ce relevé ?");
    EXPECT_TRUE(F.Taches.empty());
    EXPECT_EQ(LireUtilisateurReleve(2), "PC2@marie");
    F.ClicDroit(0, TFormKELBanque::cTache);
    EXPECT_EQ(Reponses->Messages.back(), "Relevé en cours d'utilisation par PC2@marie. Etes-vous sûr de vouloir supprimer le blocage ? ");
    EXPECT_EQ(LireUtilisateurReleve(2), "");
  });
}

// Deleting keeps a held statement (listed in the report) and deletes the others; a statement of another
// dossier refuses the whole deletion.
TEST_P(BureauReleves, Suppression) {
  Releve(1, "D1", EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 31), -2);
  Releve(2, "D1", EncodeDate(2024, 2, 1), EncodeDate(2024, 2, 29), -2, "PC2@marie");
  Releve(3, "D1", EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), -2);
  Montrer(FormKELBanque(), [&](TFormKELBanque& F) {
    QTest::mouseClick(F.XPBitBtnSupprimer, Qt::LeftButton);
    EXPECT_EQ(Reponses->Messages.back(), "Aucun relevé sélectionné !");
    QTest::mouseClick(F.XPBitBtnSelectionTous, Qt::LeftButton);
    // The deletion runs behind its own wait window, one step per statement.
    std::vector<std::string> attentes;
    std::vector<int> pas;
    struct TPasNotes : test::TAttenteNotee {
      TPasNotes(TAttente& A, std::vector<std::string>& Textes, std::vector<int>& Pas)
          : TAttenteNotee(A, nullptr, &Textes), FAttente(A), FPas(Pas) {}
      void AppliquerPosition(int Position) override {
        if (FAttente.Name() == "AttenteSupprimer" && Position > 0) FPas.push_back(Position);
      }
      TAttente& FAttente;
      std::vector<int>& FPas;
    };
    TAttente::DefinirFabrique([&](TAttente& A) { return std::make_unique<TPasNotes>(A, attentes, pas); });
    QTest::mouseClick(F.XPBitBtnSupprimer, Qt::LeftButton);
    TAttente::DefinirFabrique(nullptr);
    EXPECT_NE(std::find(attentes.begin(), attentes.end(), "Traitement des relevés à supprimer... / Traitement en cours..."), attentes.end());
    EXPECT_EQ(pas, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Colonne(F, TFormKELBanque::cCode), std::vector<std::string>{"2"});
  });
  ASSERT_EQ(Rapports.size(), 1u);
  EXPECT_EQ(Rapports[0].second.size(), 2u);
  EXPECT_EQ(Rapports[0].second[1], "* Relevé du compte 00012345678 du 01/02/2024 au 29/02/2024 *");
}

// Each command refuses the selection by its own mark: a validated statement cannot be assigned to a dossier
// (the dossier chooser is not even offered) but may be deleted, after the question.
TEST_P(BureauReleves, RefusParCommande) {
  Releve(1, "D1", EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 31), 100);
  bool choix = false;
  const auto choisir = FormKELBanque().ChoisirDossier;
  FormKELBanque().ChoisirDossier = [&choix](bool, std::string&, std::string&) { return choix = true; };
  Reponses->Reponses = {mrOk, mrNo};
  Montrer(FormKELBanque(), [&](TFormKELBanque& F) {
    QTest::mouseClick(F.XPBitBtnSelectionTous, Qt::LeftButton);
    QTest::mouseClick(F.XPBitBtnChDos, Qt::LeftButton);
    EXPECT_EQ(Reponses->Messages.back(), "Affectation dossier impossible ! \r\nDes relevés déjà ventilés sont sélectionnés !");
    EXPECT_FALSE(choix);
    QTest::mouseClick(F.XPBitBtnSupprimer, Qt::LeftButton);
    EXPECT_EQ(Reponses->Messages.back(), "Etes-vous sûr de vouloir supprimer les relevés sélectionnés ?");
    EXPECT_EQ(Colonne(F, TFormKELBanque::cCode), std::vector<std::string>{"1"});
  });
  FormKELBanque().ChoisirDossier = choisir;
}

// "Fus&ionner" on the ticked statements after its question; "Fusionner entre 2 dates..." ticks the
// statements of the current row's account inside the period of the dates window, and merges them.
TEST_P(BureauReleves, FusionsDepuisLeBureau) {
  Releve(1, "D1", EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 15), -2, "", "a");
  Releve(2, "D1", EncodeDate(2024, 1, 16), EncodeDate(2024, 1, 31), -2, "", "b");
  Releve(3, "D1", EncodeDate(2024, 2, 1), EncodeDate(2024, 2, 15), -2, "", "c");
  Releve(4, "D1", EncodeDate(2024, 2, 16), EncodeDate(2024, 2, 29), -2, "", "d");
  Releve(5, "D1", EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), -2, "", "e");
  Montrer(FormKELBanque(), [&](TFormKELBanque& F) {
    // Newest first: 5, 4, 3, 2, 1.
    QTest::mouseClick(F.XPBitBtnFusionner, Qt::LeftButton);
    EXPECT_EQ(Reponses->Messages.back(), "La sélection d'au moins deux relevés est nécessaire !");
    Cocher(F, 4);
    Cocher(F, 3);
    Reponses->Reponses = {mrNo};
    QTest::mouseClick(F.XPBitBtnFusionner, Qt::LeftButton);
    EXPECT_EQ(F.DBGridKELBanque->rowCount(), 5);
    // The merge itself runs behind a wait window.
    std::vector<std::string> attentes;
    {
      test::TTextesAttenteNotes notees(attentes);
      QTest::mouseClick(F.XPBitBtnFusionner, Qt::LeftButton);
    }
    EXPECT_NE(std::find(attentes.begin(), attentes.end(), "Patientez / Traitement en cours..."), attentes.end());
    EXPECT_EQ(Colonne(F, TFormKELBanque::cCode), (std::vector<std::string>{"5", "4", "3", "2"}));
    // Between two dates: from the row of statement 4, the whole of February.
    F.DBGridKELBanque->setCurrentCell(1, 3);
    test::QuandModal([](QWidget* w) {
      auto* d = qobject_cast<TFormSelectiondateFusion*>(w);
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(d->MaskEditDebut->text(), "16/02/2024");
      d->MaskEditDebut->setFocus();
      d->MaskEditDebut->setCursorPosition(0);
      QTest::keyClicks(d->MaskEditDebut, "01022024");
      QTest::mouseClick(d->BitBtnOK, Qt::LeftButton);
    });
    F.ActionFusionDates->trigger();
    EXPECT_EQ(Colonne(F, TFormKELBanque::cCode), (std::vector<std::string>{"5", "4", "2"}));
  });
  // The first ticked in the list's order stays (the newest here) and takes the earliest first day.
  EXPECT_EQ(Lignes("SELECT KEL_CODE, KEL_CONTENU FROM KEL_BANQUE ORDER BY KEL_CODE", "DB_C_COMPTA"),
            (std::vector<std::string>{"2|b\r\na", "4|d\r\nc", "5|e"}));
}

TEST_P(BureauReleves, FusionParMoisEtSonRapport) {
  Releve(1, "D1", EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 15), -2, "", "a");
  Releve(2, "D1", EncodeDate(2024, 1, 16), EncodeDate(2024, 1, 31), -2, "", "b");
  Montrer(FormKELBanque(), [&](TFormKELBanque& F) {
    Reponses->Reponses = {mrNo};
    QTest::mouseClick(F.XPBitBtnFusionMois, Qt::LeftButton);
    EXPECT_EQ(F.DBGridKELBanque->rowCount(), 2);
    std::vector<std::string> attentes;
    {
      test::TTextesAttenteNotes notees(attentes);
      QTest::mouseClick(F.XPBitBtnFusionMois, Qt::LeftButton);
    }
    EXPECT_NE(std::find(attentes.begin(), attentes.end(), "Patientez / Traitement en cours..."), attentes.end());
    EXPECT_EQ(F.DBGridKELBanque->rowCount(), 1);
  });
  ASSERT_EQ(Rapports.size(), 1u);
  EXPECT_EQ(Rapports[0].first, "Fusion par mois");
  EXPECT_EQ(Rapports[0].second[0],
            "2 relevés non-validés fusionnés pour le compte bancaire 30003.01234.00012345678 entre le 01/01/2024 et le 31/01/2024");
}

// The JeDeclare retrieval: the portal's files reach the reception folder and are added even when the portal
// fails afterwards (its error is shown); the count is told.
TEST_P(BureauReleves, RecuperationJeDeclare) {
  namespace fs = std::filesystem;
  const std::string rep = Chemin("reception");
  fs::create_directories(rep);
  Sql("UPDATE CABINET SET CAB_ENVOIMAIL_RECEP_RELEVE = \"" + rep + "\" WHERE CAB_CODE = \"1\"", "DB_C_COMMUN");
  Accorder({"CPCC", "CRRJ"});
  TFormKELBanque& f = FormKELBanque();
  int appels = 0;
  // The portal is read, and the folder scanned, inside the wait window "AttenteWS".
  std::vector<std::string> attentes;
  TAttente::DefinirFabrique([&](TAttente& A) {
    attentes.push_back(A.Name());
    return std::make_unique<test::TAttenteNotee>(A, nullptr, nullptr);
  });
  f.LireJeDeclare = [&](TDateTime, TDateTime, bool) {
    ++appels;
    ASSERT_FALSE(attentes.empty());
    EXPECT_EQ(attentes.back(), "AttenteWS");
    // A statement whose old balance does not read: the import lists it.
    std::ofstream(rep + "/jdc.dat", std::ios::binary) << "0123000301234EUR2 00012345678  010324\r\n04\r\n07\r\n";
    throw EGestion("Portail indisponible");
  };
  std::string titre, titreImprime;
  TFormIntErreurs::DefinirImpression([&](const std::string& Titre, const TStringList&) { titreImprime = Titre; });
  TFormIntErreurs::DefinirFenetre([&](TFormIntErreurs& e) {
    titre = e.Caption;
    e.Imprimer();
    return int(mrOk);
  });
  Montrer(f, [&](TFormKELBanque& F) {
    ASSERT_TRUE(F.ActionRecupJedeclare->isEnabled());
    test::QuandModal([](QWidget* w) { qobject_cast<QDialog*>(w)->done(mrOk); });
    attentes.clear();
    F.ActionRecupJedeclare->trigger();
  });
  TAttente::DefinirFabrique(nullptr);
  EXPECT_EQ(appels, 1);
  EXPECT_EQ(std::count(attentes.begin(), attentes.end(), "AttenteWS"), 1);
  ASSERT_GE(Reponses->Messages.size(), 2u);
  EXPECT_EQ(Reponses->Messages[Reponses->Messages.size() - 2], "Impossible de récupérer les fichiers\r\nPortail indisponible");
  EXPECT_EQ(Reponses->Messages.back(), "1 fichiers traités !");
  TFormIntErreurs::DefinirFenetre({});
  TFormIntErreurs::DefinirImpression({});
  EXPECT_EQ(titre, "Erreurs constatées dans les fichiers ");
  EXPECT_EQ(titreImprime, "Erreurs constatées dans les fichiers");
  EXPECT_TRUE(DataModuleKELBank().FormIntErreurs().TitreImpression.empty());
  EXPECT_FALSE(fs::exists(rep + "/jdc.dat"));
  EXPECT_TRUE(fs::exists(rep + "/Historique/RELEVE"));
  DataModuleKELBank().FormIntErreurs().Liste().Vider();
}

// A folder scan that fails on its second file: the first one, added and archived, is counted, its import
// report shown; the failure is told before the count.
TEST_P(BureauReleves, RecuperationEchoueeCompteLesFichiersAjoutes) {
  namespace fs = std::filesystem;
  const std::string rep = Chemin("reception");
  fs::create_directories(rep + "/Historique/RELEVE");
  // The second file's history folder cannot be made: a file holds its name.
  std::ofstream(rep + "/Historique/RELEVE/2021_01") << "un fichier, pas un répertoire";
  Sql("UPDATE CABINET SET CAB_ENVOIMAIL_RECEP_RELEVE = \"" + rep + "\" WHERE CAB_CODE = \"1\"", "DB_C_COMMUN");
  Accorder({"CPCC", "CRRJ"});
  TFormKELBanque& f = FormKELBanque();
  f.LireJeDeclare = [&](TDateTime, TDateTime, bool) {
    std::ofstream(rep + "/a.dat", std::ios::binary) << "0123000301234EUR2 00012345678  010324\r\n04\r\n07\r\n";
    std::ofstream(rep + "/b.dat", std::ios::binary) << "0123000301234EUR2 00012345678  010121\r\n";
    // Filed by the month of its date: January 2021.
    std::tm janvier{};
    janvier.tm_year = 121, janvier.tm_mday = 15, janvier.tm_hour = 12, janvier.tm_isdst = -1;
    const std::time_t t = std::mktime(&janvier);
    const struct utimbuf dates{t, t};
    ASSERT_EQ(utime((rep + "/b.dat").c_str(), &dates), 0);
  };
  Montrer(f, [&](TFormKELBanque& F) {
    test::QuandModal([](QWidget* w) { qobject_cast<QDialog*>(w)->done(mrOk); });
    F.ActionRecupJedeclare->trigger();
  });
  ASSERT_GE(Reponses->Messages.size(), 2u);
  EXPECT_EQ(Reponses->Messages[Reponses->Messages.size() - 2].rfind("Impossible de créer le répertoire \"", 0), 0u)
      << Reponses->Messages[Reponses->Messages.size() - 2];
  EXPECT_EQ(Reponses->Messages.back(), "1 fichiers traités !");
  EXPECT_FALSE(fs::exists(rep + "/a.dat"));
  EXPECT_TRUE(fs::exists(rep + "/b.dat"));
  ASSERT_EQ(Rapports.size(), 1u);
  EXPECT_EQ(Rapports[0].first, "Erreurs constatées dans les fichiers ");
  EXPECT_TRUE(DataModuleKELBank().FormIntErreurs().Liste().EstVide());
}

// The bank-account service of the dossier, with two movements of one account.
class QontoBureau : public KELQuibClientCOM::KELQonto {
public:
  bool Connect(const std::string&, const std::string&, const std::string&, const std::string&) override { return true; }
  bool ConnectService(const std::string&, const std::string&, const std::string&, const std::string&) override { return true; }
  bool SetCodeDossier(const std::string&) override { return true; }
  bool DossierActif() override { return true; }
  bool MouvementsBancaire(const std::string&, const std::string&) override { return true; }
  std::string RecupererMouvementsBancaire(const std::string&, const std::string&) override {
    if (Pendant) Pendant();
    return R"({"fr76 3000 3012 3400 0123 4567 890": [
      {"Montant": "25.50", "Sens": "1", "NomBeneficiaire": "EDF", "Note": "", "DateReglement": "2024-03-05T10:00:00Z", "SoldeRegle": "974.50"},
      {"Montant": "100", "Sens": "0", "NomBeneficiaire": "CLIENT", "Note": "", "DateReglement": "2024-03-06T10:00:00Z", "SoldeRegle": "1074.50"}]})";
  }
  std::function<void()> Pendant;
};

// At its showing the desk offers the service's movements; accepted, they are fetched and written in the wait
// window "AttenteRecupererQonto", and the list, given back, shows the statement written.
TEST_P(BureauReleves, MouvementsDuServiceIntegresDansLeurAttente) {
  auto qonto = std::make_shared<QontoBureau>();
  test::TComposantQuibTest quib;
  quib.Servir(&test::TFabriqueQuibTest::Qonto, std::shared_ptr<KELQuibClientCOM::KELQonto>(qonto));
  std::vector<std::string> attentes;
  TAttente::DefinirFabrique([&](TAttente& A) {
    attentes.push_back(A.Name());
    return std::make_unique<test::TAttenteNotee>(A, nullptr, nullptr);
  });
  bool dansAttente = false;
  qonto->Pendant = [&] { dansAttente = !attentes.empty() && attentes.back() == "AttenteRecupererQonto"; };
  int lignes = 0;
  bool grilleActive = false;
  Montrer(FormKELBanque(), [&](TFormKELBanque& F) {
    lignes = F.DBGridKELBanque->rowCount();
    grilleActive = F.DBGridKELBanque->isEnabled();
  });
  TAttente::DefinirFabrique(nullptr);
  EXPECT_NE(std::find(Reponses->Messages.begin(), Reponses->Messages.end(),
                      "Des opérations sur le compte Qonto sont en attente d'intégration.\r\nSouhaitez-vous les intégrer ?"),
            Reponses->Messages.end());
  EXPECT_TRUE(dansAttente);
  EXPECT_EQ(lignes, 1);
  EXPECT_TRUE(grilleActive);
  EXPECT_EQ(Lignes("SELECT KEL_BQCPT, KEL_CONTENU FROM KEL_BANQUE WHERE DOS_CODE = \"D1\"", "DB_C_COMPTA").size(), 1u);
}

// Once shown, the desk offers the allocated statements above the dossier's minimum to the posting; a No
// stops the pass.
TEST_P(BureauReleves, ComptabilisationALaPremiereOuverture) {
  Sql("UPDATE PARAMETRE_COMPTA SET PAR_COMPTA_AUTO_RELEVE = \"O\", PAR_COMPTA_POURCENTAGE_AUTO = 80, CPT_CODE_VENTIL_AUTO = \"471000\", "
      "PAR_SAISIE_ENC_CLIENT = FALSE, PAR_SAISIE_ENC_FOURN = FALSE");
  Releve(1, "D1", EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 31), 100);
  Releve(2, "D1", EncodeDate(2024, 2, 1), EncodeDate(2024, 2, 29), 80);
  Reponses->Reponses = {mrNo};
  Montrer(FormKELBanque(), [](TFormKELBanque&) { QTest::qWait(50); });
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Le pourcentage d’affectation est supérieur au pourcentage minimum de "
                                                         "comptabilisation automatique, souhaitez-vous transférer ce relevé en "
                                                         "comptabilité ?"});
  Sql("UPDATE PARAMETRE_COMPTA SET PAR_COMPTA_AUTO_RELEVE = \"\"");
}

// The automatic allocation validates every statement not validated yet and lists them; with none it says so.
TEST_P(BureauReleves, VentilationAutomatique) {
  Releve(1, "D1", EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 31), -2, "", "05;050124;050124;VIR;;0;0;10;0;;\r\n");
  Releve(2, "D1", EncodeDate(2024, 2, 1), EncodeDate(2024, 2, 29), 100);
  // Each statement's allocation wait is numbered; the store's own text comes back afterwards.
  std::vector<std::string> attentes;
  Montrer(FormKELBanque(), [&](TFormKELBanque& F) {
    {
      test::TTextesAttenteNotes notees(attentes);
      F.ActionVentilationAuto->trigger();
    }
    F.ActionVentilationAuto->trigger();
  });
  EXPECT_NE(std::find(attentes.begin(), attentes.end(), "Patientez / Ventilation du relevé 1/1"), attentes.end());
  EXPECT_EQ(DataModuleKELBank().TexteAttenteVentilation, "Ventilation du relevé en cours...");
  ASSERT_EQ(Rapports.size(), 2u);
  EXPECT_EQ(Rapports[0].first, "Relevés ventilés");
  EXPECT_EQ(Rapports[0].second[0], "1 relevés ont été ventilés :");
  EXPECT_EQ(Rapports[0].second[2], "Relevé : 00012345678 01/01/2024 - 31/01/2024");
  EXPECT_EQ(Rapports[1].second, TStringList{"Aucun relevé à ventiler !"});
  EXPECT_EQ(Lignes("SELECT KEL_AVANC FROM KEL_BANQUE WHERE KEL_CODE = 1", "DB_C_COMPTA"), std::vector<std::string>{"0"});
}

// At the first showing, the dossier's IBANs held by another dossier are reported (right CCBD); the tools' control
// details the shared accounts after its question; "Relevé de la banque..." previews the ticked statements in one
// set; a deletion hands the basket documents of its lines to the basket.
TEST_P(BureauReleves, DoublonsImpressionEtDocumentsDuPanier) {
  Accorder({"CPCC", "CCBD", "TOUV"});
  Sql("DELETE FROM BANQUE", "DB_C_COMMUN");
  Sql("DELETE FROM DOSSIER WHERE DOS_CODE = \"D2\"", "DB_C_COMMUN");
  Sql("INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_RS, DOS_APPLI) VALUES (\"1\", \"D2\", \"Deux\", \"C\")", "DB_C_COMMUN");
  for (const char* d : {"D1", "D2"})
    Sql(Format("INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_LIB, BQE_ETAB, BQE_GUICHET, BQE_CPT, BQE_IBAN) VALUES (%d, \"1\", "
               "\"%s\", \"B\", \"30003\", \"01234\", \"111\", \"FR76A\")",
               d[1] - '0', d),
        "DB_C_COMMUN");
  Releve(1, "D1", EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 31), -2, "", "05;050124;050124;VIR UN;;0;0;10;0;;\r\n");
  Releve(2, "D1", EncodeDate(2024, 2, 1), EncodeDate(2024, 2, 29), -2, "", "05;050224;050224;VIR DEUX;;0;0;20;0;;\r\n");
  Sql("INSERT INTO KEL_BANQUE_LIGNE (KEL_LI_CODE, KEL_CODE, KEL_LI_LOT, KEL_LI_ORDRE, KEL_LI_GED) VALUES (1, 2, 1, 0, \"PANIERE;9\")");
  size_t apercus = 0;
  std::vector<int64_t> liberes;
  TFormKELBanque& f = FormKELBanque();
  f.LibererDocumentPaniere = [&](int64_t Doc) { liberes.push_back(Doc); };
  Montrer(f, [&](TFormKELBanque& F) {
    ASSERT_EQ(Rapports.size(), 1u);
    EXPECT_EQ(Rapports[0].first, "Intégration des relevés bancaires");
    EXPECT_EQ(Rapports[0].second, (TStringList{"Les comptes bancaires de ce dossier sont présents sur plusieurs dossiers : ",
                                               "IBAN: FR76A", "     1 - D1 - " + Lignes("SELECT DOS_RS FROM DOSSIER WHERE DOS_CODE = "
                                                                                        "\"D1\" AND CAB_CODE = \"1\"",
                                                                                        "DB_C_COMMUN")
                                                                                     .at(0),
                                               "     1 - D2 - Deux"}));
    F.ActionDoublons->trigger();
    EXPECT_EQ(Reponses->Messages.back(), "Il y a 1 comptes bancaires dupliqués.\r\nSouhaitez-vous afficher le détail ?");
    ASSERT_EQ(Rapports.size(), 2u);
    EXPECT_EQ(Rapports[1].first, "Comptes dupliqués");
    EXPECT_EQ(Rapports[1].second.at(1), "Etablissement: 30003  Guichet: 01234  N° Compte: 111");

    QTest::mouseClick(F.XPBitBtnSelectionTous, Qt::LeftButton);
    test::QuandModal([&](QWidget* w) {
      auto* p = dynamic_cast<TFormPrevisuGen*>(w);
      ASSERT_NE(p, nullptr) << w->metaObject()->className();
      apercus = p->ListeQuickReports().size();
      qobject_cast<QDialog*>(w)->reject();
    });
    F.ActionEditionReleve->trigger();
    EXPECT_EQ(apercus, 2u);
    F.DBGridKELBanque->setCurrentCell(0, 2);
    QTest::mouseClick(F.XPBitBtnSupprimer, Qt::LeftButton);
  });
  EXPECT_EQ(liberes, std::vector<int64_t>{9});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM KEL_BANQUE", "DB_C_COMPTA"), std::vector<std::string>{"0"});
  Sql("DELETE FROM BANQUE", "DB_C_COMMUN");
}

// A wait form that notes its texts and largest bar, and runs the work.
class TAttenteNotee : public IFormAttente {
public:
  TAttenteNotee(TAttente& A, std::vector<std::string>& Textes, int& Max) : FAttente(A), FTextes(Textes), FMax(Max) {}
  void AppliquerTitre(const std::string&) override {}
  void AppliquerTexte(const std::string& Texte) override {
    if (FTextes.empty() || FTextes.back() != Texte) FTextes.push_back(Texte);
  }
  void AppliquerPosition(int) override {}
  void AppliquerValeurMax(int Max) override { FMax = std::max(FMax, Max); }
  void AppliquerBoutonAnnuler(bool) override {}
  void Rafraichir() override {}
  void ExecuterModal() override { FErreur = FAttente.LancerTraitement(&FAttente); }
  bool Annule() const override { return false; }
  bool Erreur() const override { return FErreur; }

private:
  TAttente& FAttente;
  std::vector<std::string>& FTextes;
  int& FMax;
  bool FErreur = false;
};

// The opening reads the firm's banks in its wait window; the tools' automatic assignment runs in its own, one
// step per unassigned account, and gives the account a firm bank holds its dossier.
TEST_P(BureauReleves, FenetresDAttente) {
  Sql("DELETE FROM BANQUE", "DB_C_COMMUN");
  Sql("INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_LIB, BQE_ETAB, BQE_GUICHET, BQE_CPT) VALUES (5, \"1\", \"D1\", \"B\", "
      "\"30003\", \"01234\", \"00012345678\")",
      "DB_C_COMMUN");
  Releve(1, "???", EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 31), -2);
  Releve(2, "???", EncodeDate(2024, 2, 1), EncodeDate(2024, 2, 29), -2);
  Sql("UPDATE KEL_BANQUE SET KEL_BQCPT = \"00099999999\" WHERE KEL_CODE = 2", "DB_C_COMPTA");
  std::vector<std::string> textes;
  int max = 0;
  TAttente::DefinirFabrique([&](TAttente& A) { return std::make_unique<TAttenteNotee>(A, textes, max); });
  Montrer(FormKELBanque(), [&](TFormKELBanque& F) {
    EXPECT_NE(std::find(textes.begin(), textes.end(), "Récupération des banques..."), textes.end());
    textes.clear();
    F.ActionAffectationAuto->trigger();
  });
  TAttente::DefinirFabrique(nullptr);
  EXPECT_EQ(textes, (std::vector<std::string>{"Traitement en cours...", "Traitement des relevés non affectés...", "Traitement en cours..."}));
  EXPECT_EQ(max, 2);
  EXPECT_EQ(Lignes("SELECT KEL_CODE, DOS_CODE FROM KEL_BANQUE ORDER BY KEL_CODE", "DB_C_COMPTA"),
            (std::vector<std::string>{"1|D1", "2|???"}));
  Sql("DELETE FROM BANQUE", "DB_C_COMMUN");
}

// The dates window closes only on two valid dates, even on cancel; their order is not checked.
TEST_P(BureauReleves, FenetreDesDatesDeFusion) {
  TFormSelectiondateFusion d;
  d.SetDateDebut(EncodeDate(2024, 3, 1));
  d.SetDateFin(EncodeDate(2024, 3, 31));
  test::QuandModal([&](QWidget*) {
    d.MaskEditFin->clear();
    QTest::mouseClick(d.BitBtnAnnuler, Qt::LeftButton);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(Reponses->Messages.back(), "Dates incorrectes !");
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());
    d.MaskEditFin->setFocus();
    d.MaskEditFin->setCursorPosition(0);
    QTest::keyClicks(d.MaskEditFin, "01022024");
    QTest::mouseClick(d.BitBtnOK, Qt::LeftButton);
  });
  EXPECT_EQ(ExecuterModal(d), mrOk);
  EXPECT_EQ(d.DateFin(), EncodeDate(2024, 2, 1));
  EXPECT_GT(d.DateDebut(), d.DateFin());
  EXPECT_EQ(Reponses->Messages.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Magasins, BureauReleves, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& P) { return std::string(P.param ? "SQLite" : "Jet"); });

}  // namespace
}  // namespace kel
