// The paste of entries offscreen on a real dossier (Jet files): the values as spreadsheets write them, the column
// layouts, the lines skipped and why, the grouping into entries and their balancing, the warning list cancelled,
// the refusals of "&Valider...", and stored entries copied then pasted back posting alike.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>
#include "entries/forms/FenetresSaisie.h"

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "entries/assistants/EditionEcrituresAssistant.h"
#include "entries/engine/GenererEcriture.h"
#include "entries/forms/CollerEcriture.h"
#include "entries/forms/qt/F_CollerEcriture.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "ui/FormIntErreurs.h"
#include "ui/KELModal.h"
#include "ui/PressePapier.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

TEST(CollerEcritureRegles, ValeursCollees) {
  for (const auto& [valeur, attendu] : std::vector<std::pair<std::string, std::string>>{
           {"1 234,50 \xE2\x82\xAC", "1234,50"}, {"12.5", "12,5"}, {"-", "0"}, {"", "0"}, {"  ", "0"},
           {"1\xC2\xA0" "000 EUR", "1000UR"}, {"abc", "abc"}, {"-3,2", "-3,2"}})
    EXPECT_EQ(NormaliserMontantColle(valeur), attendu) << valeur;
  using G = TGenreValeurCollee;
  for (const auto& [valeur, genre] : std::vector<std::pair<std::string, G>>{
           {"05/03/2024", G::Date}, {"VRAI", G::Booleen}, {"false", G::Booleen}, {"", G::Montant},
           {"1 234,50 \xE2\x82\xAC", G::Montant}, {"AB", G::Texte}, {"12a", G::Texte}})
    EXPECT_EQ(GenreValeurCollee(valeur), genre) << valeur;
}

class CollerEcritureQt : public TDossierOuvertTest {
protected:
  CollerEcritureQt() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
    for (const char* code : {"607000", "401000", "512000", "622600", "471000", "411000"})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_ANA, CPT_COL) VALUES (\"%s\", \"Compte %s\", "
                 "\"G\", \"N\", FALSE)",
                 code, code));
    for (const auto& [code, nature, type] : std::vector<std::tuple<const char*, int, const char*>>{
             {"HA", 1, "P"}, {"BQ", 3, "B"}, {"OD", 1, "B"}})
      Sql(Format("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE, JNL_GESTION_TVA, JNL_MON) VALUES "
                 "(\"%s\", \"Journal %s\", %d, \"%s\", \"N\", \"E\")",
                 code, code, nature, type));
    KELBdd::RafraichirTables({Compta().TableCOMPTE(), Compta().TableJOURNAL()});
  }
  ~CollerEcritureQt() override {
    AfficherEditionEcrituresAssistant = nullptr;
    TFormIntErreurs::DefinirFenetre(nullptr);
    test::RetirerFenetresQt();
    KELModal::ViderReponses();
  }
  // The held rows: "entry|date|account|debit|credit|label".
  static std::vector<std::string> Rangees(TCollerEcriture& C) {
    std::vector<std::string> v;
    TMemTable& t = C.Table();
    for (t.First(); !t.Eof(); t.Next())
      v.push_back(Format("%d|%s|%s|%s|%s|%s", t.FieldByName("ECR_CODE").AsInteger(),
                         DateToStr(t.FieldByName("LE_DATE").AsDateTime()), t.FieldByName("CPT_CODE").AsString(),
                         t.FieldByName("LE_DEB_PIV").AsString(), t.FieldByName("LE_CRE_PIV").AsString(),
                         t.FieldByName("LE_LIB").AsString()));
    return v;
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrYes);
};

// Five to eight columns, amounts as written, lower-case accounts padded (never one of "C"/"F"), a line with both
// sides zero and a line of bad structure listed and skipped; two months make two entries; the unbalanced slip of a
// treasury journal without frequent account is balanced on the padded 471.
TEST_F(CollerEcritureQt, LignesLuesGroupeesEtEquilibrees) {
  TCollerEcriture c;
  ASSERT_TRUE(c.ChargerJournal("BQ"));
  EXPECT_EQ(c.ModeJournal(), "B");
  const std::string texte =
      "05/03/2024\tP1\t512\tBanque\t1 234,50 \xE2\x82\xAC\r\n"
      "05/03/2024\tP1\tf001\tFournisseur\t\t1234.5\r\n"
      "06/03/2024\tP2\t622600\tDeux zéros\t0\t0\r\n"
      "06/03/2024\tP2\t622600\tTexte\tabc\t0\r\n"
      "07/04/2024\tP3\t622600\tAvril\tFAUX\t10\t\r\n"
      "x\r\n";
  std::vector<std::string> av;
  ASSERT_TRUE(c.Coller(texte, av));
  const std::string banque = CompleterZerosCompte("512"), attente = CompleterZerosCompte("471");
  EXPECT_EQ(Rangees(c), (std::vector<std::string>{
                            "0|05/03/2024|" + banque + "|1234,5|0|Banque", "0|05/03/2024|F001|0|1234,5|Fournisseur",
                            "1|07/04/2024|622600|10|0|Avril",
                            "1|07/04/2024|" + attente + "|0|10|Rééquilibrage d'écriture"}));
  ASSERT_EQ(av.size(), 11u);
  EXPECT_EQ(av[0], "Il y a une incohérence entre le débit et le crédit. Débit=0,00 et crédit=0,00.");
  EXPECT_EQ(av[1], "N° 3 - La ligne suivante a été ignorée :");
  EXPECT_EQ(av[4], "Structure de ligne incorrecte.");
  EXPECT_EQ(av[5], "N° 4 - La ligne suivante a été ignorée :");
  EXPECT_EQ(av[8], "L'écriture n'est pas équilibrée. Débit=10,00, Crédit=0,00.");
  EXPECT_EQ(av[9], "Rééquilibrage de l'écriture. 10,00€ au crédit le 07/04/2024.");
  // Too many columns stops the paste there.
  av.clear();
  c.ToutSupprimer();
  ASSERT_TRUE(c.Coller("05/03/2024\tP\t512\tL\t\t\t\t\t\t\t1\t2\r\n05/03/2024\tP1\t512\tBanque\t5\r\n", av));
  EXPECT_TRUE(c.Table().IsEmpty());
  ASSERT_FALSE(av.empty());
  EXPECT_EQ(av[0].rfind("Le nombre de colonnes que vous essayez de coller est incorrect.", 0), 0u);
}

// A slip entry of one month over two dates with unlike reversal marks: every mark taken off, the balancing line on
// the month's last day; an entry none of whose lines is kept leaves its number to the next one.
TEST_F(CollerEcritureQt, ExtournesDifferentesEtDatesDUneMemeEcriture) {
  TCollerEcriture c;
  ASSERT_TRUE(c.ChargerJournal("OD"));
  std::vector<std::string> av;
  ASSERT_TRUE(c.Coller("05/03/2024\tP1\t607000\tA\tVRAI\t10\t0\r\n"
                       "20/03/2024\tP1\t401000\tB\tFAUX\t0\t4\r\n"
                       "02/04/2024\tP2\tX1\tRejetée\t\t5\t0\r\n"
                       "10/05/2024\tP3\t607000\tMai\t\t7\t0\r\n",
                       av));
  const std::string attente = CompleterZerosCompte("471");
  EXPECT_EQ(Rangees(c), (std::vector<std::string>{"0|05/03/2024|607000|10|0|A", "0|20/03/2024|401000|0|4|B",
                                                  "0|31/03/2024|" + attente + "|0|6|Rééquilibrage d'écriture",
                                                  "1|10/05/2024|607000|7|0|Mai",
                                                  "1|10/05/2024|" + attente + "|0|7|Rééquilibrage d'écriture"}));
  TMemTable& t = c.Table();
  for (t.First(); !t.Eof(); t.Next()) EXPECT_FALSE(t.FieldByName("ECR_EXT").AsBoolean());
  ASSERT_GE(av.size(), 2u);
  EXPECT_EQ(av[0], "La valeur de l'extourne n'est pas identique pour toutes les lignes de l'écriture.");
  EXPECT_EQ(av[1], "Cette écriture ne sera pas extournable.");
}

// Three stored entries copied by the program's own command and pasted back into their piece journal post as the
// same entries, without balancing line.
TEST_F(CollerEcritureQt, EcrituresCopieesPuisColleesALIdentique) {
  std::vector<int32_t> codes;
  for (const int jour : {5, 6, 7}) {
    TGenererEcriture g;
    ASSERT_EQ(g.InitEcriture(2024, 3, 'E', "HA", false, "", "", TStatutEcriture::tseImport, 0, 0), eeOk);
    for (const auto& [compte, d, cr] : std::vector<std::tuple<const char*, double, double>>{
             {"607000", 10.0 * jour, 0}, {"401000", 0, 10.0 * jour}})
      ASSERT_EQ(g._AjouterLigne(static_cast<uint8_t>(jour), Format("P%d", jour), "", "Achat", Currency::DepuisDouble(d),
                                Currency::DepuisDouble(cr), compte, "", 1.0, 0, 'R', Currency(), "", "", "", false,
                                Currency(), "", ""),
                eeOk);
    codes.push_back(g.GetEcriture().ECR_CODE);
    ASSERT_EQ(g.Valider(true), eeOk);
  }
  TListeEntier liste;
  for (const int32_t c : codes) liste.Ajouter(c);
  CopierEcrituresPressePapier(liste);
  TFormCollerEcriture f;
  f.SetJournal("HA");
  std::vector<std::string> attentes;
  test::TTextesAttenteNotes noter(attentes);
  f.Coller();
  EXPECT_EQ(attentes, std::vector<std::string>{"Patientez / Traitement en cours..."});
  EXPECT_EQ(f.windowTitle().toStdString(), "Coller écriture (Mode pièce)");
  ASSERT_EQ(f.Donnees().Table().RecordCount(), 6) << KELPressePapier::Texte();
  AfficherEditionEcrituresAssistant = [](TEditionEcrituresAssistant& E) { E.ProposerGeneration(); };
  Reponses->Reponses = {mrNo};  // no automatic piece numbers
  attentes.clear();
  ASSERT_TRUE(f.Valider()) << (Reponses->Messages.empty() ? "" : Reponses->Messages.back());
  // The posting's wait names each line as it goes: its account and its label.
  ASSERT_FALSE(attentes.empty());
  EXPECT_EQ(attentes[0], "Patientez / Traitement en cours...");
  EXPECT_NE(std::find(attentes.begin(), attentes.end(), "Patientez / 607000 Achat"), attentes.end());
  EXPECT_TRUE(f.Donnees().Table().IsEmpty());
  const auto lignes = [](const std::string& Condition) {
    return Lignes("SELECT ECR_MOIS, LE_JOUR, LE_PIECE, CPT_CODE, LE_DEB_ORG, LE_CRE_ORG FROM ECRITURE INNER JOIN "
                  "LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE " +
                  Condition + " ORDER BY LE_JOUR, LE_ORDRE");
  };
  const std::string anciens = Format("ECRITURE.ECR_CODE IN (%d, %d, %d)", codes[0], codes[1], codes[2]);
  EXPECT_EQ(lignes("NOT " + anciens), lignes(anciens));
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE").front(), "6");
}

// Pasted on a treasury journal, a customer on VAT on receipts gets the split window for its stored settlement line,
// asked anew and validated at once; an entry left without a split is shown in the VAT-on-receipts view once posted.
// Another journal asks nothing.
TEST_F(CollerEcritureQt, ReglementCollePasseParLaRepartitionDeTVA) {
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_ANA, CPT_COL, CPT_ACT, CPT_TYPE_TVA) VALUES (\"C100\", "
      "\"Client\", \"C\", \"N\", FALSE, \"O\", \"E\")");
  KELBdd::RafraichirTables({Compta().TableCOMPTE()});
  Parametre("PAR_SAISIE_ENC_CLIENT", true);
  struct TFenetres : TFenetresSaisieAbsentes {
    bool Disponible(TFenetre F) const override { return F == fsRepartitionTVAEncaissement || F == fsVisuTVAEncaissement; }
    bool RepartirTVAReglement(IGenererEcriture* GenEcr, int32_t, int32_t LeCode, TTypeTVAEncaissDecaiss Type,
                              bool Raz, bool Auto) override {
      Vus.push_back(Format("repartition %s %s %d %d %d", Lignes(Format("SELECT CPT_CODE FROM LIGNE_ECRITURE WHERE "
                                                                     "LE_CODE = %d", LeCode)).front().c_str(),
                           Type == TTypeTVAEncaissDecaiss::tedEncaissement ? "encaissement" : "decaissement",
                           GenEcr == nullptr, Raz, Auto));
      return false;
    }
    void VisualiserTVAEcriture(int32_t EcrCode, const std::string& Jnl) override {
      Vus.push_back(Format("vue %s %s", Jnl.c_str(), Lignes(Format("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE ECR_CODE = "
                                                                 "%d", EcrCode)).front().c_str()));
    }
    std::vector<std::string> Vus;
  };
  auto fenetres = std::make_shared<TFenetres>();
  DefinirFenetresSaisie(fenetres);
  struct TRetirer {
    ~TRetirer() { DefinirFenetresSaisie(nullptr); }
  } retirer;
  AfficherEditionEcrituresAssistant = [](TEditionEcrituresAssistant& E) { E.ProposerGeneration(); };
  for (const char* journal : {"BQ", "HA"}) {
    fenetres->Vus.clear();
    TCollerEcriture c;
    ASSERT_TRUE(c.ChargerJournal(journal));
    std::vector<std::string> avertissements;
    ASSERT_TRUE(c.Coller("05/03/2024\tR1\t512000\tReglement\t120\t\r\n05/03/2024\tR1\tC100\tReglement\t\t120\r\n",
                         avertissements));
    ASSERT_EQ(c.Table().RecordCount(), 2) << ::testing::PrintToString(avertissements);
    // No automatic piece numbers in piece mode; the generation confirmed.
    Reponses->Reponses.clear();
    if (std::string(journal) == "HA") Reponses->Reponses = {mrNo};
    ASSERT_TRUE(c.Generer({})) << journal << ::testing::PrintToString(Reponses->Messages);
    if (std::string(journal) == "BQ")
      EXPECT_EQ(fenetres->Vus, (std::vector<std::string>{"repartition C100 encaissement 1 1 1", "vue BQ 2"}));
    else
      EXPECT_EQ(fenetres->Vus, std::vector<std::string>{}) << journal;
  }
}

// The warning list cancelled takes off every row the paste added, the rows held before it stay.
TEST_F(CollerEcritureQt, AvertissementsAnnulesRetirentLeCollage) {
  TFormCollerEcriture f;
  f.SetJournal("OD");
  KELPressePapier::DefinirTexte("05/03/2024\tP1\t607000\tEquilibrée\t10\t0\r\n05/03/2024\tP1\t401000\tE\t0\t10\r\n");
  f.Coller();
  ASSERT_EQ(f.Donnees().Table().RecordCount(), 2);
  int vues = 0;
  TFormIntErreurs::DefinirFenetre([&vues](TFormIntErreurs& L) {
    ++vues;
    EXPECT_EQ(L.Caption, "Avertissements");
    return static_cast<int>(mrCancel);
  });
  KELPressePapier::DefinirTexte("06/03/2024\tP2\t607000\tSeule\t10\t0\r\n07/03/2024\tP3\t622600\tAutre\t5\t0\r\n");
  f.Coller();
  EXPECT_EQ(vues, 1);
  EXPECT_EQ(f.Donnees().Table().RecordCount(), 2);
}

// The grid's commands run in the wait window: swapping and regrouping "Traitement en cours...", the deletions
// "Suppression en cours...".
TEST_F(CollerEcritureQt, CommandesDansLaFenetreDAttente) {
  KELPressePapier::DefinirTexte("05/03/2024\tP1\t607000\tAchat\t10\t0\n05/03/2024\tP1\t401000\tAchat\t0\t10\n"
                                "06/03/2024\tP2\t607000\tAutre\t5\t0\n06/03/2024\tP2\t401000\tAutre\t0\t5\n");
  TFormCollerEcriture f;
  f.SetJournal("HA");
  f.Coller();
  ASSERT_EQ(f.Donnees().Table().RecordCount(), 4);
  std::vector<std::string> attentes;
  test::TTextesAttenteNotes noter(attentes);
  f.DBGridColler->setFocus();
  QTest::keyClick(f.DBGridColler, Qt::Key_I, Qt::ControlModifier);
  QTest::keyClick(f.DBGridColler, Qt::Key_Delete);
  ASSERT_EQ(f.Donnees().Table().RecordCount(), 2);
  f.SetJournal("OD");  // a slip journal: the lines regrouped
  f.BitBtnToutSupprimer->click();
  EXPECT_EQ(attentes, (std::vector<std::string>{"Patientez / Traitement en cours...", "Patientez / Suppression en cours...",
                                                "Patientez / Traitement en cours...",
                                                "Patientez / Suppression en cours..."}));
  EXPECT_TRUE(f.Donnees().Table().IsEmpty());
}

// The lines of the entry under the cursor stand out, a black line runs above each entry's first line, and "Libellé"
// takes the width the other columns leave, less 40.
TEST_F(CollerEcritureQt, EcritureCouranteTraitEtLibelle) {
  KELPressePapier::DefinirTexte("05/03/2024\tP1\t607000\tAchat\t10\t0\n05/03/2024\tP1\t401000\tAchat\t0\t10\n"
                                "06/03/2024\tP2\t607000\tAutre\t5\t0\n06/03/2024\tP2\t401000\tAutre\t0\t5\n");
  TFormCollerEcriture f;
  f.SetJournal("HA");
  f.Coller();
  f.resize(900, 420);
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  TDBGrid* g = f.DBGridColler;
  int autres = 0;
  for (int c = 0; c < g->model()->columnCount(); ++c)
    if (c != TFormCollerEcriture::ColonneLibelle && !g->isColumnHidden(c)) autres += g->columnWidth(c);
  EXPECT_EQ(g->columnWidth(TFormCollerEcriture::ColonneLibelle), std::max(g->viewport()->width() - autres - 40, 100));
  const QImage image = g->viewport()->grab().toImage();
  const auto pixel = [&](int Ligne, bool Haut) {
    const QRect r = g->visualRect(g->model()->index(Ligne, 3));
    const double kx = double(image.width()) / g->viewport()->width(), ky = double(image.height()) / g->viewport()->height();
    // Right of the cell's left-aligned text.
    return image.pixelColor(int((r.right() - 4) * kx), int((Haut ? r.top() : r.center().y()) * ky));
  };
  EXPECT_EQ(pixel(2, true), QColor(Qt::black));
  EXPECT_NE(pixel(1, true), QColor(Qt::black));
  // The other line of the entry under the cursor stands out; the other entry's lines keep the grid's base.
  EXPECT_NE(pixel(1, false), pixel(3, false)) << "ligne de l'écriture sous le curseur";
  EXPECT_EQ(pixel(3, false), g->palette().color(QPalette::Base));
}

// "&Valider..." refuses a blank or unknown journal and a reversal outside a journal of nature 5, the lines kept.
TEST_F(CollerEcritureQt, RefusDeLaValidation) {
  TFormCollerEcriture f;
  KELPressePapier::DefinirTexte("05/03/2024\tP1\t607000\tL\t\tVRAI\t10\t0\r\n05/03/2024\tP1\t401000\tL\t\tVRAI\t0\t10\r\n");
  f.SetJournal("OD");
  f.Coller();
  ASSERT_EQ(f.Donnees().Table().RecordCount(), 2);
  for (const auto& [journal, message] : std::vector<std::pair<std::string, std::string>>{
           {"", "Vous devez renseigner un journal avant de continuer !"},
           {"ZZ", "Le journal \"ZZ\" n'existe pas ! "},
           {"OD", "Pour créer une écriture extournable la nature du journal (OD - Journal OD) doit être : \"Op. "
                  "diverses (Situ/Inv)\"."}}) {
    f.SetJournal(journal);
    Reponses->Messages.clear();
    EXPECT_FALSE(f.Valider()) << journal;
    ASSERT_FALSE(Reponses->Messages.empty()) << journal;
    EXPECT_EQ(Reponses->Messages.back(), message);
    EXPECT_EQ(f.Donnees().Table().RecordCount(), 2);
  }
}

// "..." beside the receiving journal: the journal chosen in the chooser goes into the field, the field's code first.
TEST_F(CollerEcritureQt, JournalDeReceptionChoisi) {
  TFormCollerEcriture f;
  f.SetJournal("OD");
  EXPECT_EQ(f.XPBitBtnChoixJnl->toolTip().toStdString(), "Sélection du journal de réception.");
  // The chooser answered OK on its first row.
  KELModal::AjouterReponse(mrOk);
  f.XPBitBtnChoixJnl->click();
  EXPECT_EQ(f.EditJournal->text().toStdString(), "BQ");
  // Cancelled: the field keeps its code.
  KELModal::AjouterReponse(mrCancel);
  f.SetJournal("OD");
  f.XPBitBtnChoixJnl->click();
  EXPECT_EQ(f.EditJournal->text().toStdString(), "OD");
}

}  // namespace
}  // namespace kel
