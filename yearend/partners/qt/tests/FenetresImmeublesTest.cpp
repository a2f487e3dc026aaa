// The buildings windows offscreen on their real engine, on the file stores: the card on an empty register, its checks
// and code lists, the add and the new building left empty; the buildings window's recovery from the 2072 values,
// its ranks and the card's caption, the generation through the preview and the closing question; the free-enjoyment
// selection saving the ticks a filter hides.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "booklet/screen/U_BibliothequeEnchainements.h"
#include "booklet/screen/qt/U_FormChoixEnch.h"
#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "entries/assistants/EditionEcrituresAssistant.h"
#include "foundation/Format.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "structures/U_BaseLivree.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/partners/Immeubles.h"
#include "yearend/partners/qt/F_GestionImmeuble.h"
#include "yearend/partners/qt/F_GestionAssocie.h"
#include "yearend/partners/qt/F_GestionTiersJG.h"
#include "yearend/partners/qt/F_Immeuble.h"
#include "yearend/partners/qt/F_SelectionTitreGratuit.h"

namespace kel {
namespace {

class FenetresImmeubles : public TDossierOuvertMagasinTest {
protected:
  // The revision base too: the building-tax returns' cells are read there.
  FenetresImmeubles() : TDossierOuvertMagasinTest({aCompta, aORI}) {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
    if (!Ouvert()) return;
    const std::string base = GenererBaseLivree((RepertoireStructuresSources() / "DB_C_PLAQVR.STRUCT").string(), Chemin("plaq"));
    FPlaq = KELBdd::CreerConnexion(base, "DB_C_PLAQVR", true, "", Chemin("plaq"), "DB_C_PLAQVR.STRUCT");
    KELBdd::ExecuterSQL("DB_C_PLAQVR", "INSERT INTO EDI_RF2 (EDI_CODE, EDI_LIB) VALUES ('U', 'Urbain')");
    KELBdd::ExecuterSQL("DB_C_PLAQVR", "INSERT INTO EDI_RF2 (EDI_CODE, EDI_LIB) VALUES ('R', 'Rural')");
    KELBdd::ExecuterSQL("DB_C_PLAQVR", "INSERT INTO EDI_RF5 (EDI_CODE, EDI_LIB) VALUES ('S1', 'Spéciale')");
  }
  ~FenetresImmeubles() override {
    test::RetirerFenetresQt();
    AfficherEditionEcrituresAssistant = nullptr;
    KelMessageDlg::DefinirDialogue(nullptr);
    if (FPlaq) FPlaq->Close();
  }
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  static void Immeuble(int Code, int Ref, const std::string& Voie) {
    Sql(Format("INSERT INTO IMMEUBLE (IMM_CODE, IMM_REF, IMM_NATV, IMM_CP, IMM_BUR, IMM_REF_CPT) VALUES (%d, %d, \"%s\", \"75001\", \"Paris\", 0)",
               Code, Ref, Voie.c_str()));
  }
  static void Cellule(const std::string& Code, const std::string& Lib, double Montant = 0) {
    Sql("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB, EC_V0) VALUES (" + KELValSQLJet::Instance().Texte(Code) + ", 0, " +
        KELValSQLJet::Instance().Texte(Lib) + ", " + std::to_string(Montant) + ")");
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrYes);
  std::unique_ptr<TKELDataBase> FPlaq;
};

// The building-tax (TVVI) context: the reference (0 shows the key), the years of the returns naming the
// building, the 2072 groups gone; a building left without nature data closes as it was; built, its nature
// chosen, refused without surface, then stored with its surface and "m2". The context ends with the card.
TEST_P(FenetresImmeubles, ContexteDeclarationTVVI) {
  ASSERT_TRUE(Ouvert());
  Immeuble(3, 0, "Rue Neuve");
  KELBdd::ExecuterSQL("DB_C_PLAQVR", "INSERT INTO EDI_TI1 (EDI_CODE, EDI_LIB) VALUES ('A1', 'Appartement')");
  for (const char* c : {"2023_IM1_REF", "2024_IM2_REF", "2024_IM3_NATURE"})
    KELBdd::ExecuterSQL("DB_D_REVISION", Format("INSERT INTO TVVI_CERFA (TVVI_CODE, TVVI_TEXTE) VALUES (\"%s\", \"3\")", c));
  const auto ligne = [] {
    return LignesRequete("SELECT IMM_REF, IMM_NATURE_B, IMM_NATURE_TVVI, IMM_UNI_SUR, IMM_SUR FROM IMMEUBLE WHERE IMM_CODE = 3");
  };
  const std::vector<std::string> avant = ligne();
  TFormGestionImmeuble carte;
  carte.AppelTVVI = true;
  test::QuandModalDe<TFormGestionImmeuble>([](TFormGestionImmeuble& c) {
    EXPECT_EQ(c.EditReference->text(), "3");
    EXPECT_FALSE(c.GroupeTVVI->isHidden());
    EXPECT_TRUE(c.BitBtnImmGratuit->isHidden());
    EXPECT_EQ(c.EditAnneesTVVI->text(), "2023;2024");
    EXPECT_FALSE(c.BtnNatureTVVI->isEnabled());
    QTest::mouseClick(c.BitBtnFermer, Qt::LeftButton);
    EXPECT_FALSE(c.isVisible());
  });
  carte.AfficherFeuille();
  EXPECT_FALSE(carte.AppelTVVI);
  EXPECT_EQ(ligne(), avant);

  carte.AppelTVVI = true;
  test::QuandModalDe<TFormGestionImmeuble>([this](TFormGestionImmeuble& c) {
    QTest::mouseClick(c.RadioBati, Qt::LeftButton);
    EXPECT_FALSE(c.EditPieces->isHidden());
    EXPECT_TRUE(c.EditUnite->isHidden());
    ASSERT_TRUE(c.BtnNatureTVVI->isEnabled());
    test::QuandModalDe<TFormChoixEnreg>([](TFormChoixEnreg& ch) {
      EXPECT_EQ(ch.DataSetGrille()->RecordCount(), 1);
      QTest::mouseClick(ch.BitBtnOK, Qt::LeftButton);
    });
    QTest::mouseClick(c.BtnNatureTVVI, Qt::LeftButton);
    EXPECT_EQ(c.EditNatureTVVI->text(), "Appartement");
    QTest::mouseClick(c.BitBtnFermer, Qt::LeftButton);
    ASSERT_TRUE(c.isVisible());
    EXPECT_EQ(Reponses->Messages.back(), "La surface n'est pas renseignée !");
    c.EditSurface->setText("45,5");
    QTest::mouseClick(c.BitBtnFermer, Qt::LeftButton);
    EXPECT_FALSE(c.isVisible());
  });
  carte.AfficherFeuille();
  EXPECT_EQ(ligne(), std::vector<std::string>{"3|B|A1|m2|45,5"});
}

// Shown in the TVVI context, a building with a rank and no accounts reference is left as it is: closed unchanged,
// nothing stored.
TEST_P(FenetresImmeubles, CarteTVVIFermeeSansChangement) {
  ASSERT_TRUE(Ouvert());
  Immeuble(3, 3, "Rue Neuve");
  Sql("UPDATE IMMEUBLE SET IMM_NATURE_B = 'B', IMM_NATURE_TVVI = 'A1', IMM_UNI_SUR = 'm2', IMM_SUR = 45 WHERE IMM_CODE = 3");
  KELBdd::ExecuterSQL("DB_C_PLAQVR", "INSERT INTO EDI_TI1 (EDI_CODE, EDI_LIB) VALUES ('A1', 'Appartement')");
  const std::vector<std::string> avant = LignesRequete("SELECT * FROM IMMEUBLE");
  TFormGestionImmeuble carte;
  carte.AppelTVVI = true;
  test::QuandModalDe<TFormGestionImmeuble>([](TFormGestionImmeuble& c) {
    QTest::mouseClick(c.BitBtnFermer, Qt::LeftButton);
    EXPECT_FALSE(c.isVisible());
  });
  carte.AfficherFeuille();
  EXPECT_EQ(LignesRequete("SELECT * FROM IMMEUBLE"), avant);
}

// The building-tax search lists the buildings with the label of their nature, "Nature": from the built natures for a
// built property, from the unbuilt ones otherwise, empty when the code is in neither; the building chosen is shown.
TEST_P(FenetresImmeubles, RechercheTVVIAvecLaNature) {
  ASSERT_TRUE(Ouvert());
  Immeuble(3, 3, "Rue Neuve");
  Immeuble(4, 4, "Chemin Vert");
  Immeuble(5, 5, "Impasse");
  Sql("UPDATE IMMEUBLE SET IMM_NATURE_B = 'B', IMM_NATURE_TVVI = 'A1', IMM_UNI_SUR = 'm2', IMM_SUR = 45 WHERE IMM_CODE = 3");
  Sql("UPDATE IMMEUBLE SET IMM_NATURE_B = 'NB', IMM_NATURE_TVVI = 'A1', IMM_UNI_SUR = 'ha', IMM_SUR = 2 WHERE IMM_CODE = 4");
  Sql("UPDATE IMMEUBLE SET IMM_NATURE_B = 'B', IMM_NATURE_TVVI = 'ZZ', IMM_UNI_SUR = 'm2', IMM_SUR = 10 WHERE IMM_CODE = 5");
  KELBdd::ExecuterSQL("DB_C_PLAQVR", "INSERT INTO EDI_TI1 (EDI_CODE, EDI_LIB) VALUES ('A1', 'Appartement')");
  KELBdd::ExecuterSQL("DB_C_PLAQVR", "INSERT INTO EDI_TI2 (EDI_CODE, EDI_LIB) VALUES ('A1', 'Terrain à bâtir et parcelles')");
  const std::vector<std::string> avant = LignesRequete("SELECT * FROM IMMEUBLE ORDER BY IMM_CODE");
  TFormGestionImmeuble carte;
  carte.AppelTVVI = true;
  std::map<std::string, std::string> natures;
  test::QuandModalDe<TFormGestionImmeuble>([&natures](TFormGestionImmeuble& c) {
    ASSERT_EQ(c.EditVoie->text(), "Rue Neuve");
    test::QuandModalDe<TFormChoixEnreg>([&natures](TFormChoixEnreg& ch) {
      const QAbstractItemModel& m = *ch.DBGrid->model();
      int voie = -1, nature = -1;
      for (int k = 0; k < m.columnCount(); ++k) {
        const std::string titre = m.headerData(k, Qt::Horizontal).toString().toStdString();
        if (titre == "Nature") nature = k;
        if (titre.rfind("Voie", 0) == 0) voie = k;
      }
      ASSERT_GE(nature, 0);
      ASSERT_GE(voie, 0);
      for (int r = 0; r < m.rowCount(); ++r)
        natures[m.index(r, voie).data().toString().toStdString()] = m.index(r, nature).data().toString().toStdString();
      EXPECT_TRUE(ch.DataSetGrille()->Locate("IMM_CODE", {Variant(int32_t{4})}, {}));
      QTest::mouseClick(ch.BitBtnOK, Qt::LeftButton);
    });
    QTest::mouseClick(c.BitBtnChercher, Qt::LeftButton);
    EXPECT_EQ(c.EditVoie->text(), "Chemin Vert");
    EXPECT_TRUE(c.RadioNonBati->isChecked());
    QTest::mouseClick(c.BitBtnFermer, Qt::LeftButton);
    EXPECT_FALSE(c.isVisible());
  });
  carte.AfficherFeuille();
  EXPECT_EQ(natures, (std::map<std::string, std::string>{
                         {"Rue Neuve", "Appartement"}, {"Chemin Vert", "Terrain à bâtir et parcel"}, {"Impasse", ""}}));
  EXPECT_EQ(LignesRequete("SELECT * FROM IMMEUBLE ORDER BY IMM_CODE"), avant);
}

// The building-tax surface and value typed key by key: unbuilt, no decimal separator; built, "." is the decimal comma,
// a third decimal and a letter are refused; the value takes no letter, so a letter typed never stores 0.
TEST_P(FenetresImmeubles, SurfaceEtValeurTapees) {
  ASSERT_TRUE(Ouvert());
  Immeuble(3, 3, "Rue Neuve");
  Sql("UPDATE IMMEUBLE SET IMM_REF_CPT = 1, IMM_VAL = 100 WHERE IMM_CODE = 3");
  KELBdd::ExecuterSQL("DB_C_PLAQVR", "INSERT INTO EDI_TI1 (EDI_CODE, EDI_LIB) VALUES ('A1', 'Appartement')");
  TFormGestionImmeuble carte;
  carte.AppelTVVI = true;
  test::QuandModalDe<TFormGestionImmeuble>([](TFormGestionImmeuble& c) {
    const auto taper = [](QLineEdit* E, const char* Texte) {
      E->setFocus();
      E->selectAll();
      QTest::keyClicks(E, Texte);
      return E->text().toStdString();
    };
    QTest::mouseClick(c.RadioNonBati, Qt::LeftButton);
    EXPECT_EQ(taper(c.EditSurface, "45,5"), "455");
    QTest::mouseClick(c.RadioBati, Qt::LeftButton);
    EXPECT_EQ(taper(c.EditSurface, "45.556a"), "45,55");
    test::QuandModalDe<TFormChoixEnreg>([](TFormChoixEnreg& ch) { QTest::mouseClick(ch.BitBtnOK, Qt::LeftButton); });
    QTest::mouseClick(c.BtnNatureTVVI, Qt::LeftButton);
    EXPECT_EQ(taper(c.EditValeur, "1500a"), "1500");
    QTest::mouseClick(c.BitBtnFermer, Qt::LeftButton);
    EXPECT_FALSE(c.isVisible());
    if (c.isVisible()) c.QDialog::done(mrCancel);
  });
  carte.AfficherFeuille();
  EXPECT_EQ(LignesRequete("SELECT IMM_NATURE_B, IMM_SUR, IMM_VAL FROM IMMEUBLE WHERE IMM_CODE = 3"),
            std::vector<std::string>{"B|45,55|1500"});
}

TEST_P(FenetresImmeubles, CarteSurUnRegistreVideSesControlesEtLAjout) {
  ASSERT_TRUE(Ouvert());
  TFormGestionImmeuble carte;
  test::QuandModalDe<TFormGestionImmeuble>([this](TFormGestionImmeuble& c) {
    // The empty register got its first building, reference 1, which is its rank and then its accounts reference.
    EXPECT_EQ(LignesRequete("SELECT IMM_CODE, IMM_REF, IMM_REF_CPT FROM IMMEUBLE"), (std::vector<std::string>{"1|1|1"}));
    EXPECT_EQ(c.windowTitle(), QString::fromUtf8("Immeuble n° 1"));
    ASSERT_EQ(c.Listes[TFormGestionImmeuble::lNatureA]->count(), 3);
    EXPECT_EQ(c.Listes[TFormGestionImmeuble::lNatureA]->itemText(0), "");
    // A building without street is refused, the focus on the street, nothing stored.
    c.EditVoie->clear();
    c.EditCodePostal->setText("75002");
    QTest::mouseClick(c.BitBtnAjouter, Qt::LeftButton);
    EXPECT_EQ(Reponses->Messages.back(), "Intitulé de la voie non renseigné !");
    EXPECT_EQ(LignesRequete("SELECT IMM_CP FROM IMMEUBLE"), (std::vector<std::string>{""}));
    c.EditVoie->setText("rue Neuve");
    c.EditVille->setText("Paris");
    c.EditNumero->setText("12");
    c.Listes[TFormGestionImmeuble::lNatureA]->setCurrentIndex(c.Listes[TFormGestionImmeuble::lNatureA]->findText("Rural"));
    c.Listes[TFormGestionImmeuble::lDeductionSpe]->setCurrentIndex(1);
    QTest::mouseClick(c.BitBtnAjouter, Qt::LeftButton);
    EXPECT_EQ(c.TableImmeuble().State(), dsInsert);
    EXPECT_EQ(c.TableImmeuble().FieldByName("IMM_REF").AsInteger(), 2);
    // The new building left without an address goes without a word.
    const size_t messages = Reponses->Messages.size();
    QTest::mouseClick(c.BitBtnFermer, Qt::LeftButton);
    EXPECT_EQ(Reponses->Messages.size(), messages);
  });
  carte.AfficherFeuille();
  EXPECT_TRUE(carte.ImmModifie());
  EXPECT_EQ(carte.Immeuble, 1);
  EXPECT_EQ(LignesRequete("SELECT IMM_CODE, IMM_NUMV, IMM_NATV, IMM_CP, IMM_BUR, IMM_NATURE_A, IMM_DEDUCTION_SPE FROM IMMEUBLE"),
            (std::vector<std::string>{"1|12|rue Neuve|75002|Paris|R|S1"}));
}

TEST_P(FenetresImmeubles, CarteDUnImmeubleRangeEtSuppressionRefusee) {
  ASSERT_TRUE(Ouvert());
  Immeuble(1, 1, "rue A");
  Immeuble(2, 3, "rue B");
  Sql("INSERT INTO LISTE_IMMEUBLE_ENTITE (IMM_CODE, LIE_NATURE, LIE_ENT_CODE) VALUES (2, \"T\", \"5\")");
  TFormGestionImmeuble carte;
  carte.Immeuble = 2;
  test::QuandModalDe<TFormGestionImmeuble>([this](TFormGestionImmeuble& c) {
    // Rank 3 (its reference): the caption says so and the accounts reference takes it at once.
    EXPECT_EQ(c.windowTitle(), QString::fromUtf8("Immeuble n° 3"));
    EXPECT_EQ(LignesRequete("SELECT IMM_REF_CPT FROM IMMEUBLE WHERE IMM_CODE = 2"), (std::vector<std::string>{"3"}));
    Reponses->Reponses = {mrNo};
    QTest::mouseClick(c.BitBtnSupprimer, Qt::LeftButton);
    EXPECT_EQ(Reponses->Messages.back(), "Etes-vous sûr ?");
    QTest::mouseClick(c.BtnPremier, Qt::LeftButton);
    EXPECT_EQ(c.EditVoie->text(), "rue A");
    c.close();
  });
  carte.AfficherFeuille();
  EXPECT_EQ(carte.Immeuble, 1);
  EXPECT_EQ(LignesRequete("SELECT IMM_CODE FROM IMMEUBLE ORDER BY IMM_CODE"), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(LignesRequete("SELECT LIE_ENT_CODE FROM LISTE_IMMEUBLE_ENTITE"), (std::vector<std::string>{"5"}));
}

TEST_P(FenetresImmeubles, FenetreDesImmeublesRecuperationGenerationEtFermeture) {
  ASSERT_TRUE(Ouvert());
  {
    // An empty register without 2072 values: no question, nothing to generate.
    TFormImmeuble f;
    test::QuandModalDe<TFormImmeuble>([](TFormImmeuble& w) {
      EXPECT_EQ(w.Grille->rowCount(), 0);
      EXPECT_FALSE(w.BitBtnCreerExtra->isEnabled());
      w.close();
    });
    f.AfficherFeuille();
    EXPECT_TRUE(Reponses->Messages.empty());
  }
  Cellule("72CA1°001ADR", "12B rue X");
  Cellule("72CA1°001NBLOC", "", 3);
  Cellule("72CA1°001CP", "69001");
  Cellule("72CA1°001VIL", "Lyon");

  const std::string etats = Chemin("etats");
  const std::string repEtat = ParametrageCommun().RepEtat;
  ParametrageCommun().RepEtat = etats;
  int a = 0, m = 0, j = 0;
  DecodeDate(Now(), a, m, j);
  std::filesystem::create_directories(etats + "/" + std::to_string(a));
  std::ofstream(etats + "/" + std::to_string(a) + "/2050-1.vre") << "x";
  AfficherEditionEcrituresAssistant = [](TEditionEcrituresAssistant& E) { E.ProposerGeneration(); };

  TFormImmeuble f;
  test::QuandModalDe<TFormImmeuble>([this](TFormImmeuble& w) {
    EXPECT_EQ(Reponses->Messages.front(), "Des immeubles sont présent dans les extra comptables, voulez-vous les récupérer ?");
    ASSERT_EQ(w.Grille->rowCount(), 1);
    EXPECT_EQ(w.Grille->item(0, 1)->text(), "12 rue X");
    EXPECT_EQ(w.Grille->item(0, 2)->text(), "69001");
    EXPECT_TRUE(w.BitBtnCreerExtra->isEnabled());
    // Every building generated: the question names the values already there, the preview writes.
    w.ActionGenererTous->trigger();
    EXPECT_NE(std::find(Reponses->Messages.begin(), Reponses->Messages.end(),
                        "Des immeubles sont déjà présents sur les déclarations 2072 !\nLa génération des extra-comptables pour "
                        "l'ensemble des immeubles, va supprimer les informations \nque vous auriez pu saisir en complément. Etes-vous sûr ?"),
              Reponses->Messages.end());
    EXPECT_EQ(LignesRequete("SELECT EC_LIB FROM EXTRA_COMPTABLE WHERE EC_CODE = '72CA1°001IMMCOD'"),
              LignesRequete("SELECT IMM_CODE FROM IMMEUBLE"));
    EXPECT_EQ(w.Grille->item(0, 0)->text(), "1");
    // The card posts a change: leaving asks first, and "Annuler" keeps the window.
    test::QuandModalDe<TFormGestionImmeuble>([](TFormGestionImmeuble& c) {
      EXPECT_EQ(c.windowTitle(), QString::fromUtf8("Immeuble n° 1"));
      c.EditComplement->setText(QString::fromUtf8("Bâtiment A"));
      c.close();
    });
    QTest::mouseClick(w.BitBtnGestion, Qt::LeftButton);
    EXPECT_TRUE(w.ImmeubleModifie);
    Reponses->Reponses = {mrCancel};
    w.close();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(Reponses->Messages.back(),
              "Des modifications ont été apportées, pensez à générer les extra-comptables.\nVoulez-vous tout de même quitter ?");
    Reponses->Reponses = {mrYes};
    w.close();
  });
  f.AfficherFeuille();
  ParametrageCommun().RepEtat = repEtat;
  EXPECT_EQ(LignesRequete("SELECT IMM_NUMV, IMM_NATV, IMM_NBLOC, IMM_CPLT FROM IMMEUBLE"), (std::vector<std::string>{"12|rue X|3|Bâtiment A"}));
}

// Left after a change while the booklet generation screen is shown, the window refreshes the temporary base that
// screen reads: the tables of anchored windows open again, while what is open or declared on the base (the screen's
// list of states, a table declared by hand) is kept. Left the same way with the screen hidden, nothing is reopened.
TEST_P(FenetresImmeubles, FermetureSousLEcranDePlaquetteRafraichitLaBaseTemporaire) {
  ASSERT_TRUE(Ouvert());
  Immeuble(1, 1, "Rue Neuve");
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  TFormChoixEnch plaquette;
  TKELTable& liste = plaquette.Selection().Table();
  liste.Append();
  liste.FieldByName("ETA_CODE").SetAsString("2072");
  liste.Post();
  struct TFicheAncree : IKELFicheAncree {
    bool FenetreAncree() const override { return true; }
  } fiche;
  TKELTable ancree(&fiche);
  ancree.SetDatabaseName("DB_TEMP");
  ancree.SetTableName("TMP_ETATS_SEL");
  struct TOubli {
    ~TOubli() { TKELTable::ViderTableTMPSurFenetreAncree(); }
  } oubli;
  for (const bool affichee : {true, false}) {
    SCOPED_TRACE(affichee ? "écran de plaquette affiché" : "écran de plaquette caché");
    ancree.Open();
    ancree.Close();
    temp.AjouterStructureTable("TMP_IMMEUBLE_LU", "IMM_CODE", 0, ftInteger, true, false);
    plaquette.setVisible(affichee);
    TFormImmeuble f;
    test::QuandModalDe<TFormImmeuble>([affichee](TFormImmeuble& w) {
      test::QuandModalDe<TFormGestionImmeuble>([affichee](TFormGestionImmeuble& c) {
        c.EditComplement->setText(QString::fromUtf8(affichee ? "Bâtiment A" : "Bâtiment B"));
        c.close();
      });
      QTest::mouseClick(w.BitBtnGestion, Qt::LeftButton);
      ASSERT_TRUE(w.ImmeubleModifie);
      // "Voulez-vous tout de même quitter ?" answered Yes.
      QTest::mouseClick(w.BitBtnFermer, Qt::LeftButton);
      EXPECT_FALSE(w.isVisible());
    });
    f.AfficherFeuille();
    EXPECT_EQ(ancree.Active(), affichee);
    EXPECT_TRUE(temp.StructureTableExiste("TMP_IMMEUBLE_LU"));
    EXPECT_EQ(LignesRequete("SELECT ETA_CODE FROM TMP_ETATS_SEL", "DB_TEMP"), std::vector<std::string>{"2072"});
    EXPECT_TRUE(liste.Active());
    EXPECT_EQ(plaquette.Selection().Table().RecordCount(), 1);
    ancree.Close();
    temp.SupprimerStructureTable("TMP_IMMEUBLE_LU");
  }
  EXPECT_EQ(LignesRequete("SELECT IMM_CPLT FROM IMMEUBLE"), std::vector<std::string>{"Bâtiment B"});
}

TEST_P(FenetresImmeubles, SelectionDesEntitesEtFiltres) {
  ASSERT_TRUE(Ouvert());
  Immeuble(1, 1, "rue A");
  Sql("INSERT INTO ASSOCIE (ASS_RS, ASS_PRENOM) VALUES (\"Martin\", \"Jean\")");
  const std::string associe = LignesRequete("SELECT MAX(ASS_CODE) FROM ASSOCIE").at(0);
  Sql("INSERT INTO USUFRUITIER (ASS_CODE, USU_NOM, USU_PRENOM) VALUES (0, \"Durand\", \"Anne\")");
  Sql("INSERT INTO USUFRUITIER (ASS_CODE, USU_NOM) VALUES (" + associe + ", \"Copie\")");  // a partner's: not listed
  Sql("INSERT INTO TIERS_JG (TJG_RS) VALUES (\"SCI B\")");
  const std::string tiers = LignesRequete("SELECT MAX(TJG_CODE) FROM TIERS_JG").at(0);
  Sql("INSERT INTO LISTE_IMMEUBLE_ENTITE (IMM_CODE, LIE_NATURE, LIE_ENT_CODE) VALUES (1, \"T\", \"" + tiers + "\")");
  TFormSelectionTitreGratuit s;
  s.Immeuble = 1;
  test::QuandModalDe<TFormSelectionTitreGratuit>([](TFormSelectionTitreGratuit& w) {
    ASSERT_EQ(w.Grille->rowCount(), 3);
    EXPECT_EQ(w.Grille->item(0, TFormSelectionTitreGratuit::colNature)->text(), QString::fromUtf8("Associé"));
    EXPECT_EQ(w.Grille->item(1, TFormSelectionTitreGratuit::colNom)->text(), "Durand");
    EXPECT_EQ(w.Grille->item(2, TFormSelectionTitreGratuit::colStatut)->checkState(), Qt::Checked);
    w.Grille->item(0, TFormSelectionTitreGratuit::colStatut)->setCheckState(Qt::Checked);
    // "Non sélectionné" hides the ticked rows; "Tiers" then leaves nothing.
    w.FiltreSelection[2]->click();
    EXPECT_TRUE(w.Grille->isRowHidden(0));
    EXPECT_FALSE(w.Grille->isRowHidden(1));
    w.FiltreNature[3]->click();
    EXPECT_TRUE(w.LabelAucunResultat->isVisible());
    w.close();
  });
  s.AfficherFeuille();
  EXPECT_EQ(LignesRequete("SELECT LIE_NATURE, LIE_ENT_CODE FROM LISTE_IMMEUBLE_ENTITE ORDER BY LIE_NATURE"),
            (std::vector<std::string>{"A|" + associe, "T|" + tiers}));
}

TEST_P(FenetresImmeubles, TiersDepuisLaSelection) {
  ASSERT_TRUE(Ouvert());
  Immeuble(1, 1, "rue A");
  TFormSelectionTitreGratuit s;
  s.Immeuble = 1;
  test::QuandModalDe<TFormSelectionTitreGratuit>([this](TFormSelectionTitreGratuit& w) {
    EXPECT_EQ(w.Grille->rowCount(), 0);
    // An empty table opens on a blank row; leaving it at once stores nothing.
    test::QuandModalDe<TFormGestionTiersJG>([](TFormGestionTiersJG& c) {
      EXPECT_EQ(c.TableTiers().State(), dsInsert);
      c.close();
    });
    w.ActionTiers->trigger();
    EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM TIERS_JG"), (std::vector<std::string>{"0"}));
    test::QuandModalDe<TFormGestionTiersJG>([this](TFormGestionTiersJG& c) {
      QTest::mouseClick(c.BitBtnAjouter, Qt::LeftButton);  // a blank name is refused first
      EXPECT_EQ(Reponses->Messages.back(), "Nom / Raison sociale non renseigné !");
      c.EditNom->setText("Durand");
      c.EditPrenom->setText("Paul");
      c.EditNaissance->setText("02/01/1980");
      EXPECT_TRUE(c.EditPrenom->isVisibleTo(&c));
      // A legal person hides the first name and birth date, which stay stored.
      c.CheckBoxMorale->click();
      EXPECT_FALSE(c.EditPrenom->isVisibleTo(&c));
      EXPECT_EQ(c.LabelNom->text(), "Raison Sociale");
      c.close();
    });
    w.ActionTiers->trigger();
    ASSERT_EQ(w.Grille->rowCount(), 1);
    EXPECT_EQ(w.Grille->item(0, TFormSelectionTitreGratuit::colNom)->text(), "Durand");
    w.Grille->item(0, TFormSelectionTitreGratuit::colStatut)->setCheckState(Qt::Checked);
    // The partner card from the same menu: a partner added there is listed when it closes.
    test::QuandModalDe<TFormGestionAssocie>([](TFormGestionAssocie& c) {
      c.EditNom->setText("Martin");
      c.EditPrenom->setText("Jean");
      c.EditDateNaissance->setText("01/01/1970");
      c.EditCompte->setText("45700000");
      c.close();
      if (c.isVisible()) {
        ADD_FAILURE() << "la fiche est restée ouverte";
        c.TableAssocie().Cancel();
        c.reject();
      }
    });
    w.ActionAssocies->trigger();
    ASSERT_EQ(w.Grille->rowCount(), 2);
    EXPECT_EQ(w.Grille->item(0, TFormSelectionTitreGratuit::colNom)->text(), "Martin");
    w.Grille->item(1, TFormSelectionTitreGratuit::colStatut)->setCheckState(Qt::Checked);
    w.close();
  });
  s.AfficherFeuille();
  const std::string code = LignesRequete("SELECT TJG_CODE FROM TIERS_JG").at(0);
  EXPECT_EQ(LignesRequete("SELECT TJG_RS, TJG_PRENOM, TJG_MORALE, TJG_NUMV FROM TIERS_JG"), (std::vector<std::string>{"Durand|Paul|True|0"}));
  EXPECT_EQ(LignesRequete("SELECT LIE_NATURE, LIE_ENT_CODE FROM LISTE_IMMEUBLE_ENTITE"), (std::vector<std::string>{"T|" + code}));

  // "Non" keeps the third party and its link; "Oui" removes both, and the card closes on the empty table.
  TFormGestionTiersJG carte;
  test::QuandModalDe<TFormGestionTiersJG>([this](TFormGestionTiersJG& c) {
    EXPECT_EQ(c.EditNumero->text(), "");
    Reponses->Reponses = {mrNo};
    QTest::mouseClick(c.BitBtnSupprimer, Qt::LeftButton);
    EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM LISTE_IMMEUBLE_ENTITE"), (std::vector<std::string>{"1"}));
    Reponses->Reponses = {mrYes};
    QTest::mouseClick(c.BitBtnSupprimer, Qt::LeftButton);
  });
  carte.AfficherFeuille();
  EXPECT_FALSE(carte.isVisible());
  EXPECT_EQ(LignesRequete("SELECT (SELECT COUNT(*) FROM TIERS_JG) + (SELECT COUNT(*) FROM LISTE_IMMEUBLE_ENTITE)"),
            (std::vector<std::string>{"0"}));
}

// The third parties' card by the keyboard: F8 and Shift+F7 move (the shown one stored first), Enter closes through
// "&Fermer", its default button, storing what was typed.
TEST_P(FenetresImmeubles, TiersAuClavier) {
  ASSERT_TRUE(Ouvert());
  for (const char* nom : {"Alpha", "Beta"})
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO TIERS_JG (TJG_RS, TJG_MORALE) VALUES ('%s', TRUE)", nom));
  TFormGestionTiersJG carte;
  test::QuandModalDe<TFormGestionTiersJG>([](TFormGestionTiersJG& c) {
    ASSERT_EQ(c.EditNom->text(), "Alpha");
    ASSERT_TRUE(test::DonnerFocus(c.EditVoie));
    QTest::keyClick(c.EditVoie, Qt::Key_F8);
    EXPECT_EQ(c.EditNom->text(), "Beta");
    QTest::keyClick(c.EditVoie, Qt::Key_F7, Qt::ShiftModifier);
    EXPECT_EQ(c.EditNom->text(), "Alpha");
    QTest::keyClicks(c.EditVoie, "rue Basse");
    QTest::keyClick(c.EditVoie, Qt::Key_Return);
    if (c.isVisible()) {
      ADD_FAILURE() << "Entrée n'a pas fermé la fiche";
      c.reject();
    }
  });
  carte.AfficherFeuille();
  EXPECT_EQ(LignesRequete("SELECT TJG_RS, TJG_NATV FROM TIERS_JG ORDER BY TJG_RS"), (std::vector<std::string>{"Alpha|rue Basse", "Beta|"}));
}

// Deleting from the building and third-party cards: "Oui" deletes the stored row and shows the one left, "Non" keeps
// it; the last one gone closes the card.
TEST_P(FenetresImmeubles, SuppressionsDesCartesImmeubleEtTiers) {
  ASSERT_TRUE(Ouvert());
  Immeuble(1, 1, "rue A");
  Immeuble(2, 2, "rue B");
  TFormGestionImmeuble immeubles;
  test::QuandModalDe<TFormGestionImmeuble>([this](TFormGestionImmeuble& c) {
    QTest::mouseClick(c.BitBtnSupprimer, Qt::LeftButton);
    EXPECT_EQ(Reponses->Messages.back(), "Etes-vous sûr ?");
    ASSERT_TRUE(c.isVisible());
    EXPECT_EQ(c.EditVoie->text(), "rue B");
    QTest::mouseClick(c.BitBtnSupprimer, Qt::LeftButton);
    EXPECT_FALSE(c.isVisible());
  });
  immeubles.AfficherFeuille();
  EXPECT_TRUE(immeubles.ImmModifie());
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM IMMEUBLE"), (std::vector<std::string>{"0"}));

  Sql("INSERT INTO TIERS_JG (TJG_RS, TJG_PRENOM) VALUES (\"Martin\", \"Paul\")");
  Sql("INSERT INTO TIERS_JG (TJG_RS, TJG_PRENOM) VALUES (\"Petit\", \"Lea\")");
  TFormGestionTiersJG tiers;
  test::QuandModalDe<TFormGestionTiersJG>([this](TFormGestionTiersJG& c) {
    Reponses->Reponses = {mrNo};
    QTest::mouseClick(c.BitBtnSupprimer, Qt::LeftButton);
    EXPECT_EQ(Reponses->Messages.back(), "Etes-vous sûr ?");
    EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM TIERS_JG"), (std::vector<std::string>{"2"}));
    Reponses->Reponses = {mrYes};
    QTest::mouseClick(c.BitBtnSupprimer, Qt::LeftButton);
    ASSERT_TRUE(c.isVisible());
    EXPECT_EQ(c.EditNom->text(), "Petit");
    QTest::mouseClick(c.BitBtnSupprimer, Qt::LeftButton);
    EXPECT_FALSE(c.isVisible());
  });
  tiers.AfficherFeuille();
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM TIERS_JG"), (std::vector<std::string>{"0"}));
}

// The building-tax context: leaving the reference box with another building's reference says so at once and puts
// the reference back; a building added is in no declaration yet, even where a former building of its reference was.
TEST_P(FenetresImmeubles, ReferenceTVVIQuitteeEtAnneesDUnNouvelImmeuble) {
  ASSERT_TRUE(Ouvert());
  Immeuble(1, 1, "Rue Neuve");
  Immeuble(2, 2, "Rue Haute");
  Sql("UPDATE IMMEUBLE SET IMM_NATURE_B = 'B', IMM_NATURE_TVVI = 'A1', IMM_UNI_SUR = 'm2', IMM_SUR = 45");
  KELBdd::ExecuterSQL("DB_C_PLAQVR", "INSERT INTO EDI_TI1 (EDI_CODE, EDI_LIB) VALUES ('A1', 'Appartement')");
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO TVVI_CERFA (TVVI_CODE, TVVI_TEXTE) VALUES (\"2023_IM1_REF\", \"3\")");
  TFormGestionImmeuble carte;
  carte.AppelTVVI = true;
  test::QuandModalDe<TFormGestionImmeuble>([this](TFormGestionImmeuble& c) {
    ASSERT_EQ(c.EditReference->text(), "1");
    c.EditReference->setFocus();
    c.EditReference->selectAll();
    QTest::keyClicks(c.EditReference, "2");
    QTest::keyClick(c.EditReference, Qt::Key_Return);
    ASSERT_FALSE(Reponses->Messages.empty());
    EXPECT_EQ(Reponses->Messages.back(), "Un immeuble avec cette référence existe déjà !");
    EXPECT_EQ(c.EditReference->text(), "1");
    QTest::mouseClick(c.BitBtnAjouter, Qt::LeftButton);
    EXPECT_EQ(c.EditReference->text(), "3");
    EXPECT_EQ(c.EditAnneesTVVI->text(), "");
    QTest::mouseClick(c.BitBtnFermer, Qt::LeftButton);
    EXPECT_FALSE(c.isVisible());
  });
  carte.AfficherFeuille();
  EXPECT_EQ(LignesRequete("SELECT IMM_CODE, IMM_REF FROM IMMEUBLE ORDER BY IMM_CODE"), (std::vector<std::string>{"1|1", "2|2"}));
}

KEL_INSTANCIER_MAGASINS(FenetresImmeubles);

}  // namespace
}  // namespace kel
