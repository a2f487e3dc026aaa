// The asset list by chart number on a real dossier (Jet files and the SQLite engine), read back from its PDF:
// the duration texts, a negative asset, a franc asset in the dossier's euros printed converted or as entered
// (its totals in euros either way, the currency line moving to the totals), the units-of-work mode, the inner
// sub-total by section, the acquisitions' title and function code, the edition's form, the classes prepared by
// name, and a dossier currency the conversion does
// not know stopping the print.
#include <QApplication>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <tuple>
#include <unistd.h>

#include "assets/database/DataModuleBDDImmo.h"
#include "assets/editions/ListeImmosNPCI.h"
#include "assets/editions/ListeVirementsPaP.h"
#include "assets/editions/DetailCessions.h"
#include "assets/editions/Etat2035.h"
#include "assets/editions/PlanAmort.h"
#include "assets/editions/RappComptaAmort.h"
#include "assets/editions/RappComptaImmo.h"
#include "data/KELBdd.h"
#include "assets/editions/qt/F_ChoixRuptureImmo.h"
#include "assets/editions/qt/F_ChoixTypeEtatPrepAmort.h"
#include "assets/editions/qt/F_TypeEdition2035.h"
#include "assets/editions/qt/F_ChoixTypePlanAmort.h"
#include "assets/editions/qt/F_LimitEtatPrepImmo.h"
#include "assets/editions/qt/F_ListeImmobilisationNPCI.h"
#include "assets/editions/qt/F_ListeVirementsPaP.h"
#include "assets/engine/tests/OutilsImmoTest.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "assets/engine/CalculImmo.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "dossier/context/ContexteDossier.h"
#include "platformlink/tests/FabriqueQuibTest.h"
#include "platformlink/tests/MagasinJustificatifsTest.h"
#include "reports/ui/U_FormPrev.h"
#include "reports/ui/U_Previsualisation.h"
#include "reports/U_ImpressionVRE.h"
#include "reports/U_QuickRep.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsQt.h"
#include "revision/controls/qt/tests/AttenteEnregistree.h"

namespace kel {
namespace {

using namespace test_immo;

std::string TexteListe(TQuickRep& Rapport) {
  const std::string pdf = (std::filesystem::temp_directory_path() / ("liste" + std::to_string(getpid()) + ".pdf")).string();
  ExporterQuickRepPDF(Rapport, pdf);
  std::string texte;
  for (char c : test::TextePDF(pdf))
    if (!(c == ' ' && !texte.empty() && texte.back() == ' ')) texte += c;
  std::filesystem::remove(pdf);
  return texte;
}

class TListeImmosNPCITest : public TDossierOuvertMagasinTest {
protected:
  TListeImmosNPCITest() : TDossierOuvertMagasinTest({aCompta, aImmo}) {
    if (!Ouvert()) return;
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    p.Post();
  }
  void Actifs() {
    Actif("A1", {{"IM_NPCI", "21540000"}, {"IM_SEC", "S2"}, {"IM_ECO_AMPRA", 2000.0}});
    Actif("N1", {{"IM_NPCI", "21540000"}, {"IM_SEC", "S1"}, {"IM_NEG", true}, {"IM_VAL", 1000.0}, {"IM_ECO_BASE", 1000.0},
                 {"IM_FIS_BASE", 1000.0}});
    // 6 559,57 francs are 1 000,00 euros.
    Actif("F1", {{"IM_NPCI", "21830000"}, {"IM_MONNAIE", "F"}, {"IM_VAL", 6559.57}, {"IM_ECO_BASE", 6559.57},
                 {"IM_FIS_BASE", 6559.57}, {"IM_ECO_DUR", 0.5}});
    Actif("U1", {{"IM_NPCI", "21830000"}, {"IM_ECO_MODE", "M"}, {"IM_UO_ECO", "km"}, {"IM_TOTAL_UO_ECO", 5000.0},
                 {"IM_PRAT_UO_ECO", 1200.0}, {"IM_ANNUEL_UO_ECO", 800.0}});
  }
};

TEST(ListeImmosNPCI, TexteDesDurees) {
  const std::pair<double, const char*> cas[] = {{0.5, "0 an, 6 mois"}, {1.5, "1 an, 6 mois"}, {2, "2 ans, 0 mois"},
                                                {5.5, "5 ans, 6 mois"}, {150, "99 ans, 12 mois"}};
  for (const auto& [d, t] : cas) EXPECT_EQ(ObtenirTexteDureeImmobilisation(d), t) << d;
}

TEST_P(TListeImmosNPCITest, PivotEtTellesQueSaisies) {
  ASSERT_TRUE(Ouvert());
  Actifs();
  TOptionsListeImmos options;
  TListeImmobilisationNPCI liste(options);
  liste.RafraichirKbm();
  std::string t = TexteListe(liste.QuickRep());
  EXPECT_EQ(liste.FctCode(), "ILIM");
  EXPECT_NE(t.find("Liste par n° de plan comptable immobilisation"), std::string::npos) << t;
  EXPECT_NE(t.find("Exprimé en euros"), std::string::npos) << t;
  // The negative asset's amounts and its share of the totals are negative; the franc asset converted.
  EXPECT_NE(t.find("-1 000,00"), std::string::npos) << t;
  EXPECT_EQ(liste.Totaux(2).ValEnt, Currency::DepuisEntier(10000 - 1000 + 1000 + 10000));
  EXPECT_NE(t.find("Compte n° 21830000"), std::string::npos) << t;
  EXPECT_NE(t.find("0 an, 6 mois"), std::string::npos) << t;
  EXPECT_EQ(t.find("6 559,57"), std::string::npos) << t;
  // Units of work: "U.O." and the units line.
  EXPECT_NE(t.find("U.O."), std::string::npos) << t;
  EXPECT_NE(t.find("km"), std::string::npos) << t;
  EXPECT_NE(t.find("5000,00"), std::string::npos) << t;
  // Net value of A1: base 10 000 less 2 000 practised.
  EXPECT_NE(t.find("8 000,00"), std::string::npos) << t;
  const Currency vnc = liste.Totaux(2).Vnc[0];

  // As entered: the franc line in francs, the totals the same euros, the currency line on the totals.
  options.TellesQueSaisies = true;
  t = TexteListe(liste.QuickRep());
  EXPECT_NE(t.find("6 559,57"), std::string::npos) << t;
  EXPECT_EQ(liste.Totaux(2).ValEnt, Currency::DepuisEntier(20000));
  EXPECT_EQ(liste.Totaux(2).Vnc[0], vnc);
  EXPECT_NE(t.find("Sous-total Exprimé en euros"), std::string::npos) << t;
}

TEST_P(TListeImmosNPCITest, SousTotalParSectionEtAcquisitions) {
  ASSERT_TRUE(Ouvert());
  Actifs();
  TOptionsListeImmos options;
  options.SousTotal = 1;
  options.Acquisitions = true;
  options.DateDebut = "01/01/2024", options.DateFin = "31/12/2024";
  TListeImmobilisationNPCI liste(options);
  liste.RafraichirKbm();
  const std::string t = TexteListe(liste.QuickRep());
  EXPECT_EQ(liste.FctCode(), "");
  EXPECT_EQ(liste.QuickRep().ReportTitle, "Liste des acquisitions du 01/01/2024 au 31/12/2024");
  EXPECT_NE(t.find("Liste par n° de plan comptable immobilisation"), std::string::npos) << t;
  // Within 2154, S1 (N1) before S2 (A1), each with its sub-total; "Sec." hidden, "Reg." shown.
  const size_t s1 = t.find("Section S1"), s2 = t.find("Section S2");
  ASSERT_NE(s1, std::string::npos) << t;
  EXPECT_LT(s1, s2);
  EXPECT_LT(t.find("Sous-total section"), s2);
  EXPECT_EQ(t.find("Sec."), std::string::npos) << t;
  EXPECT_NE(t.find("Reg."), std::string::npos) << t;
  EXPECT_NE(t.find("Page - 1"), std::string::npos) << t;
  // The inner totals of the last group (2183's assets have no section).
  EXPECT_EQ(liste.Totaux(0).ValEnt, Currency::DepuisEntier(11000));
}

// The form: its list prints with the options set on it, its function code follows the kind of list.
TEST_P(TListeImmosNPCITest, FormeDeLEdition) {
  ASSERT_TRUE(Ouvert());
  Actifs();
  TFormListeImmobilisationNPCI f;
  EXPECT_EQ(f.FctCode, "ILIM");
  EXPECT_TRUE(f.GestionMilliard);
  f.RafraichirKbm();
  f.Options.TellesQueSaisies = true;
  EXPECT_NE(TexteListe(f.Rapport()).find("6 559,57"), std::string::npos);
  f.Options.Acquisitions = true;
  f.AppliquerOptions();
  EXPECT_EQ(f.FctCode, "");
}

// The registered classes prepare silently by name: the hidden window's selection (forecast assets and origin 9
// left out, acquisitions over the exercise up to the revision date); an empty dossier, nothing said.
TEST_P(TListeImmosNPCITest, ClassesParNom) {
  ASSERT_TRUE(Ouvert());
  auto operateur = std::make_shared<test::TOperateurReponses>(mrOk);
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  KelMessageDlg::DefinirDialogue(operateur);
  std::unique_ptr<TIntegrationQR> vide = CreerClasseIntegrationQR("TIQRListeImmosNPCI");
  ASSERT_NE(vide, nullptr);
  vide->Preparer();
  vide->Executer();
  EXPECT_EQ(vide->NbPagesEdition(), 0);
  vide->Liberer();
  Actifs();
  Actif("P1", {{"IM_PREV", true}});
  Actif("O9", {{"IM_INTIT_ORIG_INT", 9}});
  Actif("V1", {{"IM_DATE", VarDate{EncodeDate(2023, 5, 1)}}, {"IM_CPT_VIR", "21810000"}});
  for (const char* classe : {"TIQRListeImmosNPCI", "TIQRListeAcquisitionsNPCI", "TIQRListeImmosREG", "TIQRListeAcquisitionsSEC",
                             "TIQRListeImmosIMSTRUCT", "TIQRListeImmosDateEntree", "TIQRListeVirementsPAPNPCI"}) {
    std::unique_ptr<TIntegrationQR> e = CreerClasseIntegrationQR(classe);
    ASSERT_NE(e, nullptr) << classe;
    e->Preparer();
    e->Executer();
    EXPECT_GT(e->NbPagesEdition(), 0) << classe;
    const std::string t = TexteListe(static_cast<TIQREditionImmo&>(*e).QuickRep());
    for (const char* absent : {"P1", "O9"}) EXPECT_EQ(t.find(absent), std::string::npos) << classe << absent;
    const bool acquisitions = std::string(classe).starts_with("TIQRListeAcquisitions");
    EXPECT_EQ(t.find("V1") != std::string::npos, !acquisitions) << classe;
    // The transfers list has V1 only, the one transferred.
    if (std::string(classe) == "TIQRListeVirementsPAPNPCI") {
      EXPECT_EQ(t.find("A1"), std::string::npos) << t;
      EXPECT_EQ(e->TitreEdition(), "Virements de postes à postes par plan comptable (du 01/01/2024 au 31/12/2024)");
    }
    if (acquisitions) EXPECT_EQ(e->TitreEdition(), "Liste des acquisitions du 01/01/2024 au 31/12/2024") << classe;
    if (std::string(classe) == "TIQRListeImmosNPCI") EXPECT_EQ(e->TitreEdition(), "Liste des immobilisations par plan compta");
    if (std::string(classe) == "TIQRListeImmosREG")
      EXPECT_EQ(e->TitreEdition(), "Liste des immobilisations par code de regroupement (du 01/01/2024 au 31/12/2024)");
    e->Liberer();
  }
  EXPECT_TRUE(operateur->Messages.empty());
  KelMessageDlg::DefinirDialogue(nullptr);
}

TEST_P(TListeImmosNPCITest, MonnaieInconnueArreteLEdition) {
  ASSERT_TRUE(Ouvert());
  Actifs();
  TOptionsListeImmos options;
  TListeImmobilisationNPCI liste(options);
  liste.RafraichirKbm();
  char& monnaie = DataModuleBDDCommun().EnregDossier().DOS_MON_EX0;
  const char avant = monnaie;
  monnaie = 'X';
  try {
    TexteListe(liste.QuickRep());
    ADD_FAILURE() << "imprimée";
  } catch (const EGestion& e) {
    EXPECT_EQ(std::string(e.what()), "Monnaie \"X\" non supportée !");
  }
  monnaie = avant;
}

// The other lists of the family on one register: their group headers, order, sub-totals and key columns.
TEST_P(TListeImmosNPCITest, ListesParNumeroStructureRegroupementSection) {
  ASSERT_TRUE(Ouvert());
  Poster(*DataModuleBDDImmo().TableREGROUPEMENT_IMMO(), {{"CODE_REG", "R1"}, {"LIB_REG", "Batiments"}});
  Poster(*DataModuleBDDImmo().TableSECTION(), {{"CODE_SEC", "S1"}, {"LIB_SEC", "Atelier"}});
  Actif("B2", {{"IM_REG", "R1"}, {"IM_SEC", "S1"}, {"IM_NPCI", "21830000"}, {"IM_DATE", VarDate{EncodeDate(2024, 3, 1)}},
               {"IM_ECO_DUR", 5.5}});
  Actif("A1", {{"IM_REG", "R1"}, {"IM_SEC", "S2"}, {"IM_DATE", VarDate{EncodeDate(2024, 6, 1)}}});
  // A grouping code missing from its table, and none.
  Actif("C3", {{"IM_REG", "R9"}, {"IM_SEC", ""}, {"IM_DATE", VarDate{EncodeDate(2023, 1, 1)}}});
  Actif("D4", {{"IM_REG", ""}, {"IM_SEC", ""}, {"IM_NOTES", std::string("  \0", 3)}});
  TSelectionListeImmos tout;
  tout.DateDeb = EncodeDate(1900, 1, 1), tout.DateFin = EncodeDate(3000, 12, 31);
  TOptionsListeImmos options;
  options.Notes = true;
  const auto imprimer = [&](TFamilleListeImmos F) {
    TListeImmobilisations l(options, F);
    l.RafraichirKbm();
    l.Filtrer(tout);
    const std::string t = TexteListe(l.QuickRep());
    EXPECT_EQ(l.Totaux(2).ValEnt, Currency::DepuisEntier(40000)) << t;
    // A blank note prints no notes band.
    EXPECT_EQ(t.find("Note"), std::string::npos) << t;
    return std::make_pair(t, l.Totaux(0).ValEnt);
  };
  const auto ordre = [](const std::string& T, std::initializer_list<const char*> Mots) {
    size_t p = 0;
    for (const char* m : Mots) {
      const size_t q = T.find(m, p);
      if (q == std::string::npos) return ::testing::AssertionFailure() << m << " missing or out of order in " << T;
      p = q + 1;
    }
    return ::testing::AssertionSuccess();
  };

  // By number: one header per asset, the chart number first, no sub-total; by date of entry, oldest first.
  auto [t, dernier] = imprimer(TFamilleListeImmos::flNumero);
  EXPECT_TRUE(ordre(t, {"N° PCImmo", "Immobilisation n° A1", "Immobilisation n° B2", "21830000", "Immobilisation n° C3",
                        "Immobilisation n° D4", "Total"}));
  EXPECT_EQ(t.find("Sous-total"), std::string::npos) << t;
  EXPECT_NE(t.find("r1 / s1"), std::string::npos) << t;
  t = imprimer(TFamilleListeImmos::flDateEntree).first;
  EXPECT_TRUE(ordre(t, {"n° C3", "n° D4", "n° B2", "n° A1"}));

  // By grouping: the empty code first, the unknown code with no label; the durations as the engine words them.
  std::tie(t, dernier) = imprimer(TFamilleListeImmos::flRegroupement);
  EXPECT_EQ(t.find("(Suite)"), std::string::npos) << t;
  EXPECT_TRUE(ordre(t, {"Immobilisation(s) sans code de regroupement", "D4", "Sous-total", "Code de regroupement R1 Batiments",
                        "A1", "B2", "5 ans, 6 mois.", "Sous-total", "Code de regroupement R9\n", "C3", "Total"}));
  EXPECT_EQ(dernier, Currency::DepuisEntier(10000));
  // Inner sub-total by account: its header and caption; the chart number column left out.
  options.SousTotal = 3;
  t = imprimer(TFamilleListeImmos::flRegroupement).first;
  EXPECT_TRUE(ordre(t, {"Code de regroupement R1", "Compte n° 21540000", "A1", "Sous-total NPCI", "Compte n° 21830000", "B2",
                        "Sous-total NPCI", "Sous-total "}));
  EXPECT_EQ(t.find("N° PCImmo"), std::string::npos) << t;
  // The grouping's own code is no inner group of the list by grouping.
  options.SousTotal = 2;
  t = imprimer(TFamilleListeImmos::flRegroupement).first;
  EXPECT_EQ(t.find("Sous-total regroupement"), std::string::npos) << t;

  // By section, inner sub-total by grouping.
  t = imprimer(TFamilleListeImmos::flSection).first;
  EXPECT_TRUE(ordre(t, {"Immobilisation(s) sans code de section", "Regroup. R9", "C3", "Sous-total regroupement",
                        "Code de Section S1 Atelier", "Regroup. R1 Batiments", "B2", "Code de Section S2\n", "A1", "Total"}));
  EXPECT_EQ(t.find("Reg."), std::string::npos) << t;
}

// By structure: the head first, a head no asset names left out, a component whose head lies outside the
// selection under its number; the structures read again at the next print.
TEST_P(TListeImmosNPCITest, ListeParStructure) {
  ASSERT_TRUE(Ouvert());
  Actif("H1", {{"IM_STRUCT_TYPE", true}, {"IM_VAL", 0.0}});
  Actif("K2", {{"IM_STRUCT", "H1"}});
  Actif("K1", {{"IM_STRUCT", "H1"}});
  Actif("H2", {{"IM_STRUCT_TYPE", true}});
  TSelectionListeImmos s;
  s.DateDeb = EncodeDate(1900, 1, 1), s.DateFin = EncodeDate(3000, 12, 31);
  TOptionsListeImmos options;
  TListeImmobilisations l(options, TFamilleListeImmos::flStructure);
  l.RafraichirKbm();
  l.Filtrer(s);
  std::string t = TexteListe(l.QuickRep());
  const size_t h1 = t.find("Structure n° H1");
  ASSERT_NE(h1, std::string::npos) << t;
  EXPECT_LT(t.find("H1", h1 + 16), t.find("K1"));
  EXPECT_LT(t.find("K1"), t.find("K2"));
  EXPECT_EQ(t.find("H2"), std::string::npos) << t;
  EXPECT_EQ(l.Totaux(2).ValEnt, Currency::DepuisEntier(20000));
  // A component of H2 added: the head prints at the next print of the same list.
  Actif("K3", {{"IM_STRUCT", "H2"}});
  l.RafraichirKbm();
  t = TexteListe(l.QuickRep());
  EXPECT_NE(t.find("Structure n° H2"), std::string::npos) << t;
  // The heads out of the range: the components under their structure number.
  s.ToutesImmos = false, s.ImmoDeb = "K1", s.ImmoFin = "K9";
  l.Filtrer(s);
  t = TexteListe(l.QuickRep());
  EXPECT_NE(t.find("Structure n° H1"), std::string::npos) << t;
  EXPECT_EQ(t.find("H1", t.find("Structure n° H1") + 16), std::string::npos) << t;
  EXPECT_EQ(l.Totaux(2).ValEnt, Currency::DepuisEntier(30000));
}

// The transfers list: only the transferred assets, grouped by each break with its sub-totals; the lines as
// entered or converted and the sums in the dossier's currency; the period of the exercise or of the dates; a
// grouping code its table lacks stops the print.
TEST_P(TListeImmosNPCITest, ListeDesVirements) {
  ASSERT_TRUE(Ouvert());
  Poster(*DataModuleBDDImmo().TableREGROUPEMENT_IMMO(), {{"CODE_REG", "R1"}, {"LIB_REG", "Batiments"}});
  Actif("T2", {{"IM_CPT_VIR", "21810000"}, {"IM_REG", "R1"}, {"IM_FIS_AMPRA", 2000.0}});
  Actif("T1", {{"IM_CPT_VIR", "21810000"}, {"IM_REG", "R1"}, {"IM_NEG", true}, {"IM_VAL", 1000.0}, {"IM_FIS_BASE", 1000.0}});
  // 6 559,57 francs are 1 000,00 euros.
  Actif("F1", {{"IM_CPT_VIR", "21500000"}, {"IM_REG", "R1"}, {"IM_MONNAIE", "F"}, {"IM_VAL", 6559.57}, {"IM_FIS_BASE", 6559.57}});
  Actif("N1");
  TSelectionListeImmos tout;
  tout.DateDeb = EncodeDate(1900, 1, 1), tout.DateFin = EncodeDate(3000, 12, 31);
  TOptionsVirementsPaP options;
  TListeVirementsPaP l(options);
  l.RafraichirKbm();
  l.Filtrer(tout);
  std::string t = TexteListe(l.QuickRep());
  EXPECT_EQ(t.find("N1"), std::string::npos) << t;
  EXPECT_NE(t.find("Du 01/01/2024 au 31/12/2024"), std::string::npos) << t;
  EXPECT_NE(t.find("Exprimé en euros"), std::string::npos) << t;
  const size_t c15 = t.find("Compte n° 21500000"), c18 = t.find("Compte n° 21810000");
  ASSERT_NE(c15, std::string::npos) << t;
  ASSERT_LT(c15, c18) << t;
  EXPECT_LT(t.find("T1"), t.find("T2"));
  EXPECT_EQ(t.find("6 559,57"), std::string::npos) << t;
  // T2: 10 000 less 2 000; T1 negative; the group of 2181 sums them.
  EXPECT_NE(t.find("8 000,00"), std::string::npos) << t;
  EXPECT_NE(t.find("-1 000,00"), std::string::npos) << t;
  EXPECT_NE(t.find("Sous-total 9 000,00 2 000,00 7 000,00"), std::string::npos) << t;
  EXPECT_EQ(l.Totaux(1).ValEnt, Currency::DepuisEntier(10000));
  EXPECT_EQ(l.Totaux(1).Vnc, Currency::DepuisEntier(8000));

  // As entered: the franc line in francs, the sums the same euros, the captions naming them.
  options.TellesQueSaisies = true;
  options.ToutesDates = false, options.DateDebut = "01/02/2024", options.DateFin = "30/06/2024";
  t = TexteListe(l.QuickRep());
  EXPECT_NE(t.find("6 559,57"), std::string::npos) << t;
  EXPECT_NE(t.find("Du 01/02/2024 au 30/06/2024"), std::string::npos) << t;
  EXPECT_NE(t.find("Sous-total (en Euros) 1 000,00"), std::string::npos) << t;
  EXPECT_NE(t.find("Total (en Euros) 10 000,00"), std::string::npos) << t;
  EXPECT_EQ(t.find("Exprimé en"), std::string::npos) << t;
  EXPECT_EQ(l.Totaux(1).ValEnt, Currency::DepuisEntier(10000));

  // By asset: each its own group and sub-total.
  options.Rupture = 1;
  t = TexteListe(l.QuickRep());
  size_t n = 0;
  for (size_t p = t.find("Sous-total"); p != std::string::npos; p = t.find("Sous-total", p + 1)) ++n;
  EXPECT_EQ(n, 3u) << t;
  EXPECT_NE(t.find("Immobilisation n° F1"), std::string::npos) << t;
  // By grouping: its label; a code the table lacks stops the print.
  options.Rupture = 2;
  t = TexteListe(l.QuickRep());
  EXPECT_NE(t.find("Regroupement n° R1 Batiments"), std::string::npos) << t;
  EXPECT_EQ(t.find("(Suite)"), std::string::npos) << t;
  Actif("T3", {{"IM_CPT_VIR", "21810000"}, {"IM_REG", "R9"}});
  l.RafraichirKbm();
  l.Filtrer(tout);
  try {
    TexteListe(l.QuickRep());
    ADD_FAILURE() << "imprimée";
  } catch (const EGestion& e) {
    EXPECT_EQ(std::string(e.what()), "Clé introuvable");
  }
}

// The five-year plan: the engine's allowances over five exercises, an ending plan's empty cells, the assets left
// out (fully depreciated, forecast without "Oui", leased without the box), the declining asset kept by its years,
// the centralised edition's sums without lines, the structure's head without components left out.
TEST_P(TListeImmosNPCITest, PlanSurCinqAns) {
  ASSERT_TRUE(Ouvert());
  Actif("L5");
  Actif("LX", {{"IM_FIS_DUR", 10.0}, {"IM_FIS_TAUX", 10.0}});
  Actif("L3", {{"IM_FIS_DATE", VarDate{EncodeDate(2023, 1, 1)}}, {"IM_FIS_DUR", 3.0}, {"IM_FIS_TAUX", 33.33}, {"IM_FIS_BASE", 9000.0},
               {"IM_FIS_AMPRA", 3000.0}});
  Actif("FI", {{"IM_FIS_DATE", VarDate{EncodeDate(2018, 1, 1)}}, {"IM_FIS_AMPRA", 10000.0}});
  Actif("DG", {{"IM_FIS_MODE", "D"}, {"IM_FIS_DATE", VarDate{EncodeDate(2019, 1, 1)}}, {"IM_FIS_AMPRA", 10000.0}});
  Actif("DO", {{"IM_FIS_MODE", "D"}, {"IM_FIS_DATE", VarDate{EncodeDate(2018, 1, 1)}}, {"IM_FIS_AMPRA", 10000.0}});
  Actif("PV", {{"IM_PREV", true}, {"IM_FIS_DATE", VarDate{EncodeDate(2025, 3, 1)}}, {"IM_DATE", VarDate{EncodeDate(2025, 3, 1)}}});
  Actif("CB", {{"IM_INTIT_ORIG_INT", 3}});
  TOptionsPlanAmort options;
  TPlanAmort plan(options);
  TSelectionPlanAmortCinq s;
  ASSERT_TRUE(plan.Selectionner(s));
  std::string t = TexteListe(plan.QuickRep());
  EXPECT_NE(t.find("Plan d'amortissement fiscal"), std::string::npos) << t;
  EXPECT_NE(t.find("Exercice 2024 Exercice 2025 Exercice 2026 Exercice 2027 Exercice 2028"), std::string::npos) << t;
  for (const char* absent : {"FI", "DO", "PV", "CB"}) EXPECT_EQ(t.find(absent + std::string(" ")), std::string::npos) << absent << t;
  EXPECT_NE(t.find("DG"), std::string::npos) << t;
  // L5 ends with the fifth allowance (no net value left); L3 ends sooner, then empty cells; LX keeps a value.
  EXPECT_NE(t.find("10 000,00 2 000,00 2 000,00 2 000,00 2 000,00 2 000,00\n"), std::string::npos) << t;
  EXPECT_NE(t.find("9 000,00 2 999,70 2 999,70 0,60\n"), std::string::npos) << t;
  EXPECT_NE(t.find("1 000,00 1 000,00 1 000,00 1 000,00 1 000,00 5 000,00\n"), std::string::npos) << t;
  EXPECT_NE(t.find("Total 5 999,70 5 999,70 3 000,60 3 000,00 3 000,00 5 000,00"), std::string::npos) << t;
  const TSommesPlanAmort total = plan.Sommes(2);

  // Forecast assets with "Oui": the flag; leased only with the box.
  s.Plages.Previsionnelles = true;
  ASSERT_TRUE(plan.Selectionner(s));
  t = TexteListe(plan.QuickRep());
  EXPECT_NE(t.find("(Immo. prévisionnelle)"), std::string::npos) << t;
  s.Plages.Previsionnelles = false, s.CreditBail = true;
  ASSERT_TRUE(plan.Selectionner(s));
  t = TexteListe(plan.QuickRep());
  EXPECT_NE(t.find("CB"), std::string::npos) << t;
  EXPECT_EQ(t.find("L5"), std::string::npos) << t;

  // Centralised: the same sums, no line.
  s.CreditBail = false;
  options.Centralise = true;
  ASSERT_TRUE(plan.Selectionner(s));
  t = TexteListe(plan.QuickRep());
  EXPECT_EQ(t.find("L5"), std::string::npos) << t;
  EXPECT_EQ(plan.Sommes(2).Dotations, total.Dotations);
  EXPECT_EQ(plan.Sommes(2).Vnc, total.Vnc);

  // By structure: no component yet; then H1 with K1, the head's label on the group.
  options.Centralise = false, options.Rupture = 1;
  ASSERT_TRUE(plan.Selectionner(s));
  EXPECT_FALSE(plan.AvecComposant());
  Actif("H1", {{"IM_STRUCT_TYPE", true}, {"IM_LIB", "Ligne de production"}});
  Actif("K1", {{"IM_STRUCT", "H1"}});
  Actif("H2", {{"IM_STRUCT_TYPE", true}});
  ASSERT_TRUE(plan.Selectionner(s));
  EXPECT_TRUE(plan.AvecComposant());
  t = TexteListe(plan.QuickRep());
  EXPECT_NE(t.find("Structure n° H1 Ligne de production"), std::string::npos) << t;
  EXPECT_EQ(t.find("H2"), std::string::npos) << t;
  EXPECT_EQ(t.find("L5"), std::string::npos) << t;
}

// The plan's account headings, on the break and on the inner sub-total: an account labelled with its number (as
// an import makes one) prints the number once; a label of its own prints beside it.
TEST_P(TListeImmosNPCITest, PlanCompteSansLibelleImprimeUneFois) {
  ASSERT_TRUE(Ouvert());
  for (const auto& [code, libelle] : {std::pair{"21540000", "Compte n°21540000"}, {"21830000", "Matériel industriel"}})
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES ('%s', "
                                              "'%s', 'G', FALSE)",
                                              code, libelle));
  TKELQuery& comptes = *DataModuleBDDImmo().QueryCOMPTE_IMMO();
  comptes.Close();
  comptes.Open();
  Actif("L5");
  Actif("M1", {{"IM_NPCI", "21830000"}});
  for (const auto& [rupture, interne] : {std::pair{0, 0}, {2, 3}}) {
    SCOPED_TRACE(rupture);
    TOptionsPlanAmort options;
    options.Rupture = rupture, options.SsTotInt = interne;
    TPlanAmort plan(options);
    ASSERT_TRUE(plan.Selectionner(TSelectionPlanAmortCinq{}));
    const std::string t = TexteListe(plan.QuickRep());
    EXPECT_NE(t.find("Compte n° 21540000\n"), std::string::npos) << t;
    EXPECT_EQ(t.find("Compte n°21540000"), std::string::npos) << t;
    EXPECT_NE(t.find("Compte n° 21830000 Matériel industriel\n"), std::string::npos) << t;
  }
}

// An asset whose disposal has no kind of exit (as an IM file gives them) costs its own line only: the line says
// why without figures, in the detailed and the centralised plan; the other assets and the sums are as without it.
TEST_P(TListeImmosNPCITest, PlanAvecUneSortieSansTypeNeCouteQueSaLigne) {
  ASSERT_TRUE(Ouvert());
  Actif("L5");
  Actif("S1", {{"IM_LIB", "Presse"}, {"IM_QTE", 2.0}});
  Poster(*DataModuleBDDImmo().TableCESSIONS(), {{"CE_NUM", 1}, {"IM_NUM", "S1"}, {"CE_CODE", "Q"}, {"CE_DEJ_CED", 1.0},
                                                {"CE_DATE", VarDate{EncodeDate(2024, 6, 30)}}});
  for (const bool centralise : {false, true}) {
    SCOPED_TRACE(centralise);
    TOptionsPlanAmort options;
    options.Centralise = centralise;
    TPlanAmort plan(options);
    ASSERT_TRUE(plan.Selectionner(TSelectionPlanAmortCinq{}));
    std::string t;
    ASSERT_NO_THROW(t = TexteListe(plan.QuickRep()));
    EXPECT_NE(t.find("S1 / 0000 Presse Le type de sortie n'est pas indiqué !\n 10 000,00 10 000,00\n"), std::string::npos) << t;
    EXPECT_EQ(t.find("L5") == std::string::npos, centralise) << t;
    EXPECT_NE(t.find("Total 2 000,00 2 000,00 2 000,00 2 000,00 2 000,00 0,00"), std::string::npos) << t;
  }
}

// The plan's window: its refusals, the inner sub-totals each break leaves, the card's call on one asset with
// the leased box and forecast assets, and the registered classes prepared by name.
TEST_P(TListeImmosNPCITest, FenetreDuPlan) {
  ASSERT_TRUE(Ouvert());
  auto operateur = std::make_shared<test::TOperateurReponses>(mrOk);
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  KelMessageDlg::DefinirDialogue(operateur);
  TFormChoixTypePlanAmort f;
  std::vector<std::string> vus;
  f.Previsualiser = [&vus](TFicheBDDEdition& P) { vus.push_back(TexteListe(*P.QuickRep())); };
  f.Preparer();
  EXPECT_TRUE(f.CheckBoxDate->isChecked());
  EXPECT_FALSE(f.MaskEditDateDebut->isEnabled());
  EXPECT_EQ(f.MaskEditDateFin->text().toStdString(), "31/12/2024");
  EXPECT_EQ(f.Plan().FctCode, "IPLA");
  EXPECT_FALSE(f.LancerImpression(diPrevu, "", false, 9999));
  ASSERT_EQ(operateur->Messages.size(), 1u);
  EXPECT_NE(operateur->Messages[0].find("Aucune immobilisation n'est enregistrée, impossible d'éditer !"), std::string::npos);

  // Break -> inner item disabled (-1: the whole group off and "Aucune").
  for (const auto& [rupture, grise] : {std::pair{0, 3}, {1, -1}, {2, 1}, {3, 2}}) {
    f.RadioGroupSousTotal->SetItemIndex(grise < 0 ? 2 : grise);
    f.RadioGroupRupture->SetItemIndex(rupture);
    f.RadioGroupRupture->SurClic();
    EXPECT_EQ(f.RadioGroupSousTotal->isEnabled(), grise >= 0) << rupture;
    EXPECT_EQ(f.RadioGroupSousTotal->ItemIndex(), 0) << rupture;
    if (grise >= 0)
      for (int i = 0; i < 4; ++i) EXPECT_EQ(f.RadioGroupSousTotal->Bouton(i)->isEnabled(), i != grise) << rupture << i;
  }

  Actif("FI", {{"IM_FIS_AMPRA", 10000.0}, {"IM_ECO_AMPRA", 10000.0}});
  operateur->Messages.clear();
  f.Preparer();
  EXPECT_FALSE(f.LancerImpression(diPrevu, "", false, 9999));
  ASSERT_EQ(operateur->Messages.size(), 1u);
  EXPECT_EQ(operateur->Messages[0].find("Il n'existe aucun enregistrement correspondant à ces critères !"), 0u) << operateur->Messages[0];
  Actif("CB", {{"IM_INTIT_ORIG_INT", 3}, {"IM_PREV", true}});
  Actif("L5");
  f.RadioGroupRupture->SetItemIndex(1);
  operateur->Messages.clear();
  EXPECT_FALSE(f.LancerImpression(diPrevu, "", false, 9999));
  ASSERT_EQ(operateur->Messages.size(), 1u);
  EXPECT_NE(operateur->Messages[0].find("Il n'existe aucun composant, veuillez modifier votre sélection !"), std::string::npos);
  // From the card: the leased forecast asset alone, economic plan.
  EXPECT_TRUE(f.LancerImpression(diPrevu, "CB", true, 1));
  ASSERT_EQ(vus.size(), 1u);
  EXPECT_NE(vus[0].find("Plan d'amortissement économique"), std::string::npos) << vus[0];
  EXPECT_NE(vus[0].find("CB"), std::string::npos) << vus[0];
  EXPECT_NE(vus[0].find("(Immo. prévisionnelle)"), std::string::npos) << vus[0];
  EXPECT_EQ(vus[0].find("L5"), std::string::npos) << vus[0];

  for (const char* classe : {"TIQREditionPlanAmortFis", "TIQREditionPlanAmortEcoCentralise"}) {
    std::unique_ptr<TIntegrationQR> e = CreerClasseIntegrationQR(classe);
    ASSERT_NE(e, nullptr) << classe;
    e->Preparer();
    e->Executer();
    EXPECT_GT(e->NbPagesEdition(), 0) << classe;
    const std::string t = TexteListe(static_cast<TIQREditionImmo&>(*e).QuickRep());
    EXPECT_EQ(t.find("L5") != std::string::npos, std::string(classe) == "TIQREditionPlanAmortFis") << t;
    EXPECT_EQ(t.find("CB"), std::string::npos) << t;
    EXPECT_NE(t.find("Total 2 000,00"), std::string::npos) << t;
    e->Liberer();
  }
  KelMessageDlg::DefinirDialogue(nullptr);
}

// The gross values reconciliation: the disposals of the period by quantity or value (one after the revision date
// left out), the start and end values, a negative asset, the books' figures of an account and of the classes
// chosen, an account missing from the balance, the centralised edition.
TEST_P(TListeImmosNPCITest, RapprochementDesValeursBrutes) {
  ASSERT_TRUE(Ouvert());
  Actif("A1", {{"IM_DATE", VarDate{EncodeDate(2023, 1, 1)}}, {"IM_VAL", 1000.0}, {"IM_QTE", 10.0}});
  Actif("B1", {{"IM_VAL", 5000.0}, {"IM_DATE", VarDate{EncodeDate(2024, 3, 1)}}});
  Actif("C1", {{"IM_DATE", VarDate{EncodeDate(2022, 1, 1)}}, {"IM_VAL", 2000.0}, {"IM_NPCI", "21830000"}});
  Actif("N1", {{"IM_VAL", 100.0}, {"IM_NEG", true}});
  Actif("L1", {{"IM_INTIT_ORIG_INT", 7}});
  // No quantity recorded: a disposal by quantity takes nothing out rather than dividing by zero.
  Actif("Z1", {{"IM_NPCI", "21830000"}, {"IM_VAL", 400.0}, {"IM_QTE", 0.0}});
  const auto sql = [](const std::string& Base, const std::string& S) { KELBdd::ExecuterSQL(Base, S); };
  sql("DB_D_IMMO", "INSERT INTO CESSION (IM_NUM, CE_CODE, CE_TYPE_CESSION, CE_DATE, CE_DEJ_CED) VALUES ('A1', 'Q', 'V', DATESERIAL(2024, 5, 31), 3)");
  sql("DB_D_IMMO", "INSERT INTO CESSION (IM_NUM, CE_CODE, CE_TYPE_CESSION, CE_DATE, CE_DEJ_CED) VALUES ('A1', 'Q', 'V', DATESERIAL(2025, 2, 1), 1)");
  sql("DB_D_IMMO", "INSERT INTO CESSION (IM_NUM, CE_CODE, CE_TYPE_CESSION, CE_DATE, CE_CESSION) VALUES ('C1', 'V', 'V', DATESERIAL(2024, 6, 30), 2000)");
  sql("DB_D_IMMO", "INSERT INTO CESSION (IM_NUM, CE_CODE, CE_TYPE_CESSION, CE_DATE, CE_DEJ_CED) VALUES ('Z1', 'Q', 'V', DATESERIAL(2024, 6, 30), 1)");
  for (const char* b : {"('21540000', 6000, 300)", "('23100000', 40, 0)", "('26100000', 70, 0)", "('28100000', 0, 900)"})
    sql("DB_D_COMPTA", std::string("INSERT INTO BALANCE (CPT_CODE, BAL_DEB_N_REV, BAL_CRE_N_REV) VALUES ") + b);
  TOptionsRappComptaImmo options;
  TEtatRappComptaImmo etat(options);
  TSelectionListeImmos s;
  etat.RafraichirKbm();
  etat.Filtrer(s);
  std::string t = TexteListe(etat.QuickRep());
  EXPECT_NE(t.find("Exercice du 01/01/2024 au 31/12/2024"), std::string::npos) << t;
  EXPECT_EQ(t.find("L1"), std::string::npos) << t;
  // A1: 3 of 10 units out of 1 000,00; B1 acquired; N1 negative; C1 wholly out.
  EXPECT_NE(t.find("A1 Machine 1 000,00 0,00 300,00 700,00"), std::string::npos) << t;
  EXPECT_NE(t.find("B1 Machine 0,00 5 000,00 0,00 5 000,00"), std::string::npos) << t;
  EXPECT_NE(t.find("N1 Machine 0,00 -100,00 0,00 -100,00"), std::string::npos) << t;
  EXPECT_NE(t.find("C1 Machine 2 000,00 0,00 2 000,00 0,00"), std::string::npos) << t;
  EXPECT_NE(t.find("Z1 Machine 0,00 400,00 0,00 400,00"), std::string::npos) << t;
  // 2154: the books' debits, credits and balance, and the difference; 2183 missing: all as difference.
  EXPECT_NE(t.find("Sous-total immobilisation 1 000,00 4 900,00 300,00 5 600,00"), std::string::npos) << t;
  EXPECT_NE(t.find("comptabilité 0,00 6 000,00 300,00 5 700,00\n Ecart 1 000,00 -1 100,00 0,00 -100,00"), std::string::npos) << t;
  EXPECT_NE(t.find("comptabilité 0,00 0,00 0,00 0,00\n Ecart 2 000,00 400,00 2 000,00 400,00"), std::string::npos) << t;
  // Books total: 2154, 2310, 2610 counted, 2810 never.
  EXPECT_EQ(etat.TotalCompta().Acquisition, Currency::DepuisEntier(6110));
  EXPECT_EQ(etat.TotalImmo().Fin, Currency::DepuisEntier(6000));
  EXPECT_EQ(t.find("Nb"), std::string::npos) << t;

  // Neither class: 23 and 26 out, the note; centralised: no line, the same sums.
  options.Financieres = options.EnCours = false;
  options.Centralise = true;
  t = TexteListe(etat.QuickRep());
  EXPECT_EQ(etat.TotalCompta().Acquisition, Currency::DepuisEntier(6000));
  EXPECT_NE(t.find("ne prend en compte ni les numéros"), std::string::npos) << t;
  EXPECT_EQ(t.find("A1 Machine"), std::string::npos) << t;
  EXPECT_EQ(etat.TotalImmo().Fin, Currency::DepuisEntier(6000));
  // The window: the books classes and the kind chosen; the registered class with its defaults.
  auto operateur = std::make_shared<test::TOperateurReponses>(mrOk);
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  KelMessageDlg::DefinirDialogue(operateur);
  TFormLimitEtatPrepImmo f;
  std::vector<std::string> vus;
  f.Previsualiser = [&vus](TFicheBDDEdition& E) { vus.push_back(TexteListe(*E.QuickRep())); };
  f.Preparer();
  EXPECT_EQ(f.Etat().FctCode, "IRCI");
  f.CheckBoxEnCours->setChecked(false);
  f.RadioGroupTypeEdition->SetItemIndex(1);
  f.NommerDocument();
  ASSERT_TRUE(f.LancerEdition(diPrevu));
  ASSERT_EQ(vus.size(), 1u);
  EXPECT_NE(vus[0].find("en cours (\"23*\")"), std::string::npos) << vus[0];
  EXPECT_EQ(vus[0].find("B1 Machine"), std::string::npos) << vus[0];
  EXPECT_EQ(f.Etat().Etat().TotalCompta().Acquisition, Currency::DepuisEntier(6070));
  QTest::mouseClick(f.CheckBoxToutesImmos, Qt::LeftButton);
  f.EditImmoDeb->setText("X1"), f.EditImmoFin->setText("X9");
  EXPECT_FALSE(f.LancerEdition(diPrevu));
  ASSERT_EQ(operateur->Messages.size(), 1u);
  EXPECT_NE(operateur->Messages[0].find("veuillez modifier votre sélection !"), std::string::npos);
  std::unique_ptr<TIntegrationQR> e = CreerClasseIntegrationQR("TIQRRappComptaImmo");
  ASSERT_NE(e, nullptr);
  e->Preparer();
  e->Executer();
  EXPECT_GT(e->NbPagesEdition(), 0);
  EXPECT_NE(TexteListe(static_cast<TIQREditionImmo&>(*e).QuickRep()).find("B1 Machine"), std::string::npos);
  e->Liberer();
  KelMessageDlg::DefinirDialogue(nullptr);
  const std::pair<std::pair<bool, bool>, const char*> notes[] = {
      {{true, false}, "en cours (\"23*\")"}, {{false, true}, "NB: La ligne de total comptabilité ne prend pas en compte"}};
  for (const auto& [cases, debut] : notes) {
    options.Financieres = cases.first, options.EnCours = cases.second;
    EXPECT_NE(NoteRappComptaImmo(options).find(debut), std::string::npos) << NoteRappComptaImmo(options);
  }
}

// The account header of the gross values reconciliation is shaded in a detailed print, its text over the shade,
// and left white in a centralised one.
TEST_P(TListeImmosNPCITest, RapprochementEnTeteDeCompteGrisee) {
  ASSERT_TRUE(Ouvert());
  Actif("A1", {{"IM_DATE", VarDate{EncodeDate(2023, 1, 1)}}, {"IM_VAL", 1000.0}});
  for (const bool centralise : {false, true}) {
    TOptionsRappComptaImmo options;
    options.Centralise = centralise;
    TEtatRappComptaImmo etat(options);
    etat.RafraichirKbm();
    etat.Filtrer(TSelectionListeImmos{});
    const std::string pdf = (std::filesystem::temp_directory_path() / ("rapp" + std::to_string(getpid()) + ".pdf")).string();
    ExporterQuickRepPDF(etat.QuickRep(), pdf);
    EXPECT_NE(test::TextePDF(pdf).find("Compte n° 21540000"), std::string::npos) << centralise;
    ASSERT_EQ(std::system(("pdftoppm -r 50 -singlefile '" + pdf + "' '" + pdf + "-img'").c_str()), 0);
    const QImage page(QString::fromStdString(pdf + "-img.ppm"));
    ASSERT_FALSE(page.isNull());
    // Rows grey over half the page's width (the text's own edges never are), and those of them where the header's
    // text shows dark over the shade.
    int lignesGrises = 0, texteSurGris = 0;
    for (int y = 0; y < page.height(); ++y) {
      int grisLigne = 0, noirsLigne = 0;
      for (int x = 0; x < page.width(); ++x) {
        const QRgb c = page.pixel(x, y);
        if (std::abs(qRed(c) - 192) < 8 && std::abs(qGreen(c) - 192) < 8 && std::abs(qBlue(c) - 192) < 8) ++grisLigne;
        if (qGray(c) < 80) ++noirsLigne;
      }
      if (grisLigne > page.width() / 2) ++lignesGrises, texteSurGris += noirsLigne > 0;
    }
    if (centralise) {
      EXPECT_EQ(lignesGrises, 0);
    } else {
      EXPECT_GT(lignesGrises, 0);
      EXPECT_GT(texteSurGris, 0);
    }
    std::filesystem::remove(pdf);
    std::filesystem::remove(pdf + "-img.ppm");
  }
}

TEST(RappComptaAmort, CompteDerive) {
  const std::tuple<const char*, int32_t, const char*> cas[] = {
      {"2183", 6, "28183"}, {"2154", 5, "28154"}, {"218300", 6, "281830"}, {"21830000", -1, "281830000"}, {"", 6, ""}};
  for (const auto& [npci, longueur, attendu] : cas) EXPECT_EQ(CompteAmortissementDerive(npci, longueur), attendu) << npci;
}

// The depreciation reconciliation: the engine's figures per asset grouped by depreciation account (derived from
// the chart number when the asset has none), the last disposal with "P" or "T", the books' figures of classes 28
// and 29 and the differences, a centralised print, the statement of the accounts no asset uses, the window and
// the registered class.
TEST_P(TListeImmosNPCITest, RapprochementDesAmortissements) {
  ASSERT_TRUE(Ouvert());
  const auto sql = [](const std::string& Base, const std::string& S) { KELBdd::ExecuterSQL(Base, S); };
  // A1 and C1 without a depreciation account: 2183000 groups them under 28183000; B1 names its own.
  const TChamps debut2022 = {{"IM_NPCI", "2183000"}, {"IM_DATE", VarDate{EncodeDate(2022, 1, 1)}}, {"IM_ECO_AMPRA", 4000.0},
                             {"IM_FIS_AMPRA", 4000.0}};
  Actif("A1", debut2022);
  Actif("B1", {{"IM_NPCI", "2183000"}, {"IM_NPCA", "28100000"}});
  TChamps deux = debut2022;
  deux["IM_QTE"] = 2.0;
  Actif("C1", debut2022);
  Actif("D1", deux);
  Actif("N1", {{"IM_ECO_MODE", "N"}});
  Actif("L1", {{"IM_INTIT_ORIG_INT", 3}});
  // C1 wholly out, D1 half out (two disposals, the last one counts), a disposal after the stop date left out.
  int32_t ce = 0;
  const auto cession = [&ce](const char* Num, TDateTime Date, double Qte) {
    Poster(*DataModuleBDDImmo().TableCESSIONS(), {{"CE_NUM", ++ce}, {"IM_NUM", Num}, {"CE_CODE", "Q"}, {"CE_TYPE_CESSION", "V"},
                                                  {"CE_DATE", VarDate{Date}}, {"CE_DEJ_CED", Qte}});
  };
  cession("C1", EncodeDate(2024, 6, 30), 1);
  cession("D1", EncodeDate(2024, 3, 31), 0.5);
  cession("D1", EncodeDate(2024, 9, 30), 0.5);
  cession("A1", EncodeDate(2025, 2, 1), 1);
  for (const char* c : {"('28183000', 'Amort. matériel', 'G')", "('28100000', 'Amort. terrains', 'G')", "('28130000', 'Amort. constructions', 'G')"})
    sql("DB_D_COMPTA", std::string("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG) VALUES ") + c);
  for (const char* b : {"('28183000', 1000, 9000)", "('28130000', 0, 500)"})
    sql("DB_D_COMPTA", std::string("INSERT INTO BALANCE (CPT_CODE, BAL_DEB_N, BAL_CRE_N) VALUES ") + b);
  TOptionsRappComptaAmort options;
  TEtatRappComptaAmort etat(options);
  etat.ChargerBalance();
  etat.RafraichirKbm(TSelectionListeImmos{});
  std::string t = TexteListe(etat.QuickRep());
  EXPECT_NE(t.find("Du 01/01/2024 au 31/12/2024"), std::string::npos) << t;
  EXPECT_NE(t.find("Compte n° 28100000\nB1 Machine 0,00 2 000,00 0,00 2 000,00"), std::string::npos) << t;
  EXPECT_EQ(t.find("N1 Machine"), std::string::npos) << t;
  EXPECT_EQ(t.find("L1 Machine"), std::string::npos) << t;
  // A disposal after the stop date neither dates A1 nor takes anything out; start + allowance - disposals = end.
  EXPECT_NE(t.find("Compte n° 28183000\nA1 Machine 4 000,00 2 000,00 0,00 6 000,00\n"), std::string::npos) << t;
  EXPECT_NE(t.find("C1 Machine 4 000,00 0,00 4 000,00 30/06/2024 T 0,00"), std::string::npos) << t;
  EXPECT_NE(t.find("D1 Machine 4 000,00 1 000,00 2 000,00 30/09/2024 P 3 000,00"), std::string::npos) << t;
  // The books: opening balance, credits, debits, closing balance; an account absent from them shows zeros and
  // its register sub-total as difference.
  EXPECT_NE(t.find("Sous-total immobilisation 12 000,00 3 000,00 6 000,00 9 000,00\n Comptabilité 0,00 9 000,00 1 000,00 8 000,00\n"
                   " Ecart 12 000,00 -6 000,00 5 000,00 1 000,00"),
            std::string::npos) << t;
  EXPECT_NE(t.find("Comptabilité 0,00 0,00 0,00 0,00\n Ecart 0,00 2 000,00 0,00 2 000,00"), std::string::npos) << t;
  EXPECT_NE(t.find("Total Total immobilisation 12 000,00 5 000,00 6 000,00 11 000,00\n Total comptabilité 0,00 9 000,00 1 000,00 "
                   "8 000,00\n Ecart 12 000,00 -4 000,00 5 000,00 3 000,00"),
            std::string::npos) << t;
  EXPECT_EQ(etat.ComptesImprimes(), (std::set<std::string>{"28100000", "28183000"}));
  // The books' depreciation account no asset uses is in the second statement only.
  EXPECT_EQ(t.find("28130000"), std::string::npos) << t;
  TEtatRappComptaAmortCNU cnu(etat);
  const std::string c = TexteListe(cnu.QuickRep());
  EXPECT_NE(c.find("28130000 Amort. constructions 0,00 500,00 0,00 500,00\n Totalisation 0,00 500,00 0,00 500,00"), std::string::npos) << c;
  EXPECT_EQ(c.find("28183000"), std::string::npos) << c;

  // Centralised: no line, the same sums. A stop date within the exercise: D1's last disposal by then; with the
  // revision date at the exercise's end the books still cover the whole exercise.
  options.Centralise = true;
  t = TexteListe(etat.QuickRep());
  EXPECT_EQ(t.find("A1 Machine"), std::string::npos) << t;
  EXPECT_EQ(etat.TotalImmo().Fin, Currency::DepuisEntier(11000));
  options.Centralise = false;
  options.DateArret = EncodeDate(2024, 6, 30);
  etat.ChargerBalance();
  etat.RafraichirKbm(TSelectionListeImmos{});
  t = TexteListe(etat.QuickRep());
  EXPECT_NE(t.find("Du 01/01/2024 au 30/06/2024"), std::string::npos) << t;
  EXPECT_NE(t.find("31/03/2024 P"), std::string::npos) << t;
  EXPECT_EQ(etat.TotalCompta().Dotation, Currency::DepuisEntier(9000));

  // The window: its defaults, the two statements previewed together, a bad stop date, an empty selection; the
  // registered class prepares the main statement alone.
  auto operateur = std::make_shared<test::TOperateurReponses>(mrOk);
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  KelMessageDlg::DefinirDialogue(operateur);
  TFormChoixTypeEtatPrepAmort f;
  std::vector<std::vector<std::string>> vus;
  f.Previsualiser = [&vus](const std::vector<TQuickRep*>& Etats) {
    vus.emplace_back();
    for (TQuickRep* e : Etats) vus.back().push_back(TexteListe(*e));
  };
  f.Preparer();
  EXPECT_EQ(f.Etat().FctCode, "IRCA");
  EXPECT_EQ(f.EtatCNU().FctCode, "IRCA");
  EXPECT_EQ(f.MaskEditDateArrete->text().toStdString(), "31/12/2024");
  EXPECT_TRUE(f.CheckBoxDate->isChecked());
  EXPECT_FALSE(f.MaskEditDateDebut->isEnabled());
  EXPECT_FALSE(f.CheckBoxCNU->isChecked());
  QTest::mouseClick(f.CheckBoxDate, Qt::LeftButton);
  EXPECT_TRUE(f.MaskEditDateDebut->isEnabled());
  // Acquired from 2023 only: B1 alone.
  f.MaskEditDateDebut->setText("01/01/2023");
  f.MaskEditDateFin->setText("31/12/2024");
  f.CheckBoxCNU->setChecked(true);
  f.NommerDocument();
  ASSERT_TRUE(f.LancerEdition(diPrevu));
  ASSERT_EQ(vus.size(), 1u);
  ASSERT_EQ(vus[0].size(), 2u);
  EXPECT_NE(vus[0][0].find("B1 Machine"), std::string::npos) << vus[0][0];
  EXPECT_EQ(vus[0][0].find("A1 Machine"), std::string::npos) << vus[0][0];
  EXPECT_NE(vus[0][1].find("28183000 Amort. matériel"), std::string::npos) << vus[0][1];
  // "&Imprimer..." prints both statements together, and the button no second copy of the main one.
  std::vector<TQuickRep*> imprimes;
  f.Imprimer = [&imprimes](const std::vector<TQuickRep*>& Etats) { imprimes = Etats; };
  f.BoutonImprimer->Click();
  EXPECT_EQ(imprimes, (std::vector<TQuickRep*>{&f.Etat().Rapport(), &f.EtatCNU().Rapport()}));
  EXPECT_EQ(f.BoutonImprimer->QuickReport, nullptr);
  // Without the unused accounts the button prints the main statement itself.
  f.CheckBoxCNU->setChecked(false);
  imprimes.clear();
  bool ouvert = false;
  const auto installee = TBoutonImprimer::ImprimanteInstallee;
  TBoutonImprimer::ImprimanteInstallee = [&ouvert] { return ouvert = true, false; };
  f.BoutonImprimer->Click();
  TBoutonImprimer::ImprimanteInstallee = installee;
  EXPECT_TRUE(imprimes.empty());
  EXPECT_EQ(f.BoutonImprimer->QuickReport, &f.Etat().Rapport());
  EXPECT_TRUE(ouvert);
  operateur->Messages.clear();
  f.CheckBoxCNU->setChecked(true);
  f.MaskEditDateArrete->setText("31/13/2024");
  EXPECT_THROW(f.LancerEdition(diPrevu), EGestion);
  f.MaskEditDateArrete->setText("31/12/2024");
  QTest::mouseClick(f.CheckBoxToutesImmos, Qt::LeftButton);
  f.EditImmoDeb->setText("X1"), f.EditImmoFin->setText("X9");
  EXPECT_FALSE(f.LancerEdition(diPrevu));
  ASSERT_EQ(operateur->Messages.size(), 1u);
  EXPECT_NE(operateur->Messages[0].find("veuillez modifier votre sélection !"), std::string::npos);
  EXPECT_EQ(vus.size(), 1u);
  KelMessageDlg::DefinirDialogue(nullptr);
  std::unique_ptr<TIntegrationQR> e = CreerClasseIntegrationQR("TIQRRappComptaAmort");
  ASSERT_NE(e, nullptr);
  e->Preparer();
  e->Executer();
  EXPECT_GT(e->NbPagesEdition(), 0);
  EXPECT_NE(TexteListe(static_cast<TIQREditionImmo&>(*e).QuickRep()).find("A1 Machine"), std::string::npos);
  e->Liberer();
}

// The vintage proposed for the tax forms: the next year for an exercise ending on 31 December, the year before
// when its folder is missing, none when neither is there.
TEST(Etat2035, Millesime) {
  const std::filesystem::path rep = std::filesystem::temp_directory_path() / ("millesime" + std::to_string(getpid()));
  std::filesystem::remove_all(rep);
  std::filesystem::create_directories(rep);
  struct TCas {
    TDateTime Fin;
    std::vector<const char*> Dossiers;
    int32_t Attendu, Annee;
  };
  for (const TCas& c : {TCas{EncodeDate(2024, 12, 31), {"2024", "2025"}, 2025, 2025}, TCas{EncodeDate(2024, 12, 31), {"2024"}, 2024, 2024},
                        TCas{EncodeDate(2024, 12, 31), {}, 0, 2024}, TCas{EncodeDate(2024, 12, 30), {"2024", "2025"}, 2024, 2024},
                        TCas{EncodeDate(2024, 6, 30), {"2023"}, 2023, 2023}}) {
    std::filesystem::remove_all(rep);
    std::filesystem::create_directories(rep);
    for (const char* d : c.Dossiers) std::filesystem::create_directories(rep / d);
    int32_t annee = 0;
    EXPECT_EQ(MillesimeEdition2035(c.Fin, rep.string(), annee), c.Attendu) << c.Fin;
    EXPECT_EQ(annee, c.Annee) << c.Fin;
  }
  std::filesystem::remove_all(rep);
}

// The detail file's line per regime: a ";" of the label becomes a blank, the amounts lose their blanks, the
// allowance is a plain figure, mode "N" is empty and "M" is "E".
TEST(Etat2035, LigneDuFichierDetail) {
  TEnregImmo e;
  e.BaseOrigine = Currency::DepuisEntier(10000), e.MtTVA = Currency::DepuisEntier(2000), e.Taux = Currency::DepuisEntier(20);
  e.AmpraGlobal = Currency::DepuisEntier(4000);
  e.Dotation.Ajouter(Currency::DepuisEntier(1500));
  const TDateTime d = EncodeDate(2022, 1, 1);
  EXPECT_EQ(LigneDetail2035("BIC", "Tour; fraiseuse", d, "L", e), "Tour  fraiseuse;01/01/2022;12000,00;2000,00;L;20,00;4000,00;1500");
  EXPECT_EQ(LigneDetail2035("BNC", "Tour", d, "N", e), "Tour;01/01/2022;12000,00;2000,00;;20,00;4000,00;1500");
  EXPECT_EQ(LigneDetail2035("BNC", "Tour", d, "M", e), "Tour;01/01/2022;12000,00;2000,00;E;20,00;4000,00;1500");
  EXPECT_EQ(LigneDetail2035("AGR", "Tour", d, "L", e), "Tour;01/01/2022;12000,00;2000,00;10000,00;20,00;4000,00;1500");
  EXPECT_EQ(LigneDetail2035("SCM", "Tour", d, "L", e), "Tour;01/01/2022;10000,00;4000,00;20,00;1500");
  e.Dotation.ToutSupprimer();
  EXPECT_EQ(LigneDetail2035("SCM", "Tour", d, "L", e), "Tour;01/01/2022;10000,00;4000,00;20,00;0");
  const std::pair<const char*, const char*> noms[] = {{"AGR", "2139BIS_DET1-1"}, {"BNA", "A2035SUITE_DET1-1"},
                                                      {"NOT", "N2035SUITE_DET1-1"}, {"SCM", "20362_DET1-1"}, {"", "2035SUITE_DET1-1"}};
  for (const auto& [plan, nom] : noms) EXPECT_EQ(NomEtatDetail2035(plan), nom) << plan;
}

// The asset tables: fiscal and economic figures, the leased, rented, forecast and late assets left out, an
// account without label, no line without a revision date, the window's refusals and the two registered classes.
TEST_P(TListeImmosNPCITest, TableauxDesImmobilisations2035) {
  ASSERT_TRUE(Ouvert());
  auto operateur = std::make_shared<test::TOperateurReponses>(mrOk);
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  KelMessageDlg::DefinirDialogue(operateur);
  Actif("A1", {{"IM_DATE", VarDate{EncodeDate(2022, 1, 1)}}, {"IM_TVA", 2000.0}, {"IM_ECO_AMPRA", 4000.0}, {"IM_FIS_AMPRA", 4000.0},
               {"IM_FIS_BASE", 12000.0}, {"IM_FIS_TAUX", 25.0}, {"IM_FIS_DUR", 4.0}});
  Actif("B1", {{"IM_NPCI", "21830000"}});
  Actif("P1", {{"IM_PREV", true}});
  Actif("L1", {{"IM_INTIT_ORIG_INT", 3}});
  Actif("R1", {{"IM_INTIT_ORIG_INT", 7}});
  Actif("T1", {{"IM_DATE", VarDate{EncodeDate(2025, 3, 1)}}});
  TEtat2035 eco(false), fis(true);
  for (TEtat2035* e : {&eco, &fis}) e->Filtrer(TSelectionListeImmos{});
  const std::string te = TexteListe(eco.QuickRep()), tf = TexteListe(fis.QuickRep());
  for (const std::string* t : {&te, &tf}) {
    for (const char* absent : {"P1 ", "L1 ", "R1 ", "T1 "}) EXPECT_EQ(t->find(absent), std::string::npos) << absent << *t;
    EXPECT_NE(t->find("Du 01/01/2024 au 31/12/2024"), std::string::npos) << *t;
  }
  EXPECT_NE(te.find("Immobilisations et amortissements (économique)"), std::string::npos) << te;
  // Price with VAT, VAT, value without, mode and rate, earlier, current.
  EXPECT_NE(te.find("A1 Machine 01/01/2022 12 000,00 2 000,00 10 000,00 L / 20,00 4 000,00 2 000,00"), std::string::npos) << te;
  EXPECT_NE(tf.find("A1 Machine 01/01/2022 14 000,00 2 000,00 12 000,00 L / 25,00 4 000,00 3 000,00"), std::string::npos) << tf;
  // An account without label; its sub-total and the total.
  EXPECT_NE(te.find("Compte n° 21830000\nB1 Machine 01/01/2024 10 000,00 0,00 10 000,00 L / 20,00 0,00 2 000,00\n "
                    "Sous-total 10 000,00 0,00 10 000,00 0,00 2 000,00"),
            std::string::npos) << te;
  EXPECT_NE(te.find("Total 22 000,00 2 000,00 20 000,00 4 000,00 4 000,00"), std::string::npos) << te;
  EXPECT_EQ(eco.Total().HorsTVA, Currency::DepuisEntier(20000));

  // The detail file written while the fiscal table prints: the template's first line, then a line per asset;
  // printed again without the option, the file is deleted; a missing template stops the print.
  const std::filesystem::path rep = std::filesystem::temp_directory_path() / ("det" + std::to_string(getpid()));
  std::filesystem::create_directories(rep / "etats" / "2025");
  {
    std::ofstream m(rep / "etats" / "2025" / "2035SUITE_DET1-1.det", std::ios::binary);
    m << "LIBELLE;DATE;TTC;TVA;MODE;TAUX;ANT;DOT\r\nautre\r\n";
  }
  TParametrageCommun& pc = ParametrageCommun();
  const std::string etats = pc.RepEtat, compta = pc.RepCompta;
  pc.RepEtat = (rep / "etats").string(), pc.RepCompta = (rep / "compta").string();
  // With the transfer, the file's totals reach the tax form's zones: a stale zone of the family and a zone
  // blanked with an empty label lose their values; a zone of another form is kept.
  TKELTable& extra = *DataModuleBDDCompta().TableEXTRA_COMPTABLE();
  Poster(extra, {{"EC_CODE", "S35AJ12"}, {"EC_MOIS", 3}, {"EC_V0", 5.0}, {"EC_LIB", "ancien"}});
  Poster(extra, {{"EC_CODE", "35AI83"}, {"EC_MOIS", 0}, {"EC_V0", 7.0}, {"EC_LIB", "ancien"}});
  Poster(extra, {{"EC_CODE", "S35PV31"}, {"EC_MOIS", 0}, {"EC_V0", 9.0}, {"EC_LIB", "autre"}});
  fis.GenererInfosEDITDFC = fis.TrfTot2035Suite = true;
  fis.Millesime = "2025";
  TexteListe(fis.QuickRep());
  fis.TrfTot2035Suite = false;
  std::map<std::string, std::string> zones;
  for (extra.First(); !extra.Eof(); extra.Next())
    zones[extra.FieldByName("EC_CODE").AsString()] = (extra.FieldByName("EC_V0").IsNull() ? "null" : extra.FieldByName("EC_V0").AsString()) +
                                                      "|" + (extra.FieldByName("EC_LIB").IsNull() ? "null" : extra.FieldByName("EC_LIB").AsString());
  EXPECT_EQ(zones, (std::map<std::string, std::string>{{"35AI83", "null|"},
                                                       {"S35AJ12", "null|null"},
                                                       {"S35AJ51", "0|Cf. état 2035 Suite-Détail cadre I"},
                                                       {"S35AJ53", "22000|null"},
                                                       {"S35AJ54", "2000|null"},
                                                       {"S35AJ57", "4000|null"},
                                                       {"S35AJ58", "4000|null"},
                                                       {"S35PV31", "9|autre"}}));
  // The other regimes' layouts: the fields summed into their own zones.
  {
    const std::string f = (rep / "scm.det").string();
    std::ofstream(f, std::ios::binary) << "E\r\nA;01/01/2024;1000,50;200;20;300\r\nB;01/01/2024;1000;0;20;100\r\n";
    TransfererTotaux2035(f, "SCM");
    std::ofstream(f, std::ios::binary) << "E\r\nA;01/01/2024;1200;200;1000;20;50;100\r\n";
    Poster(extra, {{"EC_CODE", "S39D99"}, {"EC_MOIS", 0}, {"EC_V0", 1.0}});
    TransfererTotaux2035(f, "AGR");
    std::map<std::string, std::string> v;
    for (extra.First(); !extra.Eof(); extra.Next())
      if (extra.FieldByName("EC_CODE").AsString().compare(0, 4, "S362") == 0 || extra.FieldByName("EC_CODE").AsString().compare(0, 4, "S39D") == 0)
        v[extra.FieldByName("EC_CODE").AsString()] = extra.FieldByName("EC_V0").IsNull() ? "null" : extra.FieldByName("EC_V0").AsString();
    EXPECT_EQ(v, (std::map<std::string, std::string>{{"S362271", "0"}, {"S362273", "2000,5"}, {"S362274", "200"}, {"S362276", "400"},
                                                     {"S39D51", "0"}, {"S39D53", "1200"}, {"S39D54", "200"}, {"S39D55", "1000"},
                                                     {"S39D57", "50"}, {"S39D58", "100"}, {"S39D99", "null"}}));
  }
  EXPECT_EQ(fis.NomFichierEDI(), (rep / "compta" / RepertoireDossierEnCours() / "2035SUITE_DET1-1_2025.det").string());
  std::ifstream lu(fis.NomFichierEDI(), std::ios::binary);
  const std::string contenu((std::istreambuf_iterator<char>(lu)), std::istreambuf_iterator<char>());
  EXPECT_EQ(contenu, "LIBELLE;DATE;TTC;TVA;MODE;TAUX;ANT;DOT\r\nMachine;01/01/2022;12000,00;2000,00;L;20,00;4000,00;2000\r\n"
                     "Machine;01/01/2024;10000,00;0,00;L;20,00;0,00;2000\r\n");
  const auto octets = [](const std::string& Chemin) {
    std::ifstream l(Chemin, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(l)), std::istreambuf_iterator<char>());
  };
  // A print that fails on its second asset keeps the previous file whole and leaves no file beside it.
  {
    TQRCustomBand& detail = *fis.QuickRep().Bande(TQRBandType::rbDetail);
    const auto avant = detail.BeforePrint;
    int lignes = 0;
    detail.BeforePrint = [&](TQRCustomBand& B, bool& Imprimer) {
      if (++lignes == 2) throw EGestion("Panne de l'imprimante");
      avant(B, Imprimer);
    };
    EXPECT_THROW(TexteListe(fis.QuickRep()), EGestion);
    detail.BeforePrint = avant;
    EXPECT_EQ(lignes, 2);
    EXPECT_EQ(octets(fis.NomFichierEDI()), contenu);
    EXPECT_FALSE(std::filesystem::exists(fis.NomFichierEDI() + ".tmp"));
  }
  fis.GenererInfosEDITDFC = false;
  TexteListe(fis.QuickRep());
  EXPECT_FALSE(std::filesystem::exists(fis.NomFichierEDI()));
  fis.GenererInfosEDITDFC = true;
  fis.Millesime = "2019";
  EXPECT_THROW(TexteListe(fis.QuickRep()), EGestion);
  EXPECT_FALSE(std::filesystem::exists(rep / "compta" / RepertoireDossierEnCours() / "2035SUITE_DET1-1_2019.det"));
  fis.GenererInfosEDITDFC = false;
  // The step a booklet form starts by name: every asset of the register at the stop date, whatever the selection;
  // a bad stop date or a missing template stops it and keeps the file.
  EnregistrerEtapesDetailImmo();
  const auto etape = [](const std::string& Param) {
    std::unique_ptr<TExecuter> e = TExecuter::Creer("TRecupImmosDetail");
    ASSERT_NE(e, nullptr);
    e->Param = Param;
    e->Executer();
  };
  etape("2025;31/12/2024");
  const std::string det = (rep / "compta" / RepertoireDossierEnCours() / "2035SUITE_DET1-1_2025.det").string();
  const auto lire = [&] { return octets(det); };
  const std::string recupere = lire();
  EXPECT_EQ(recupere.find("LIBELLE;DATE;TTC;TVA;MODE;TAUX;ANT;DOT\r\nMachine;01/01/2022;12000,00;2000,00;L;20,00;4000,00;2000\r\n"), 0u)
      << recupere;
  EXPECT_NE(recupere.find("Machine;01/01/2024;10000,00;0,00;L;20,00;0,00;2000\r\n"), std::string::npos) << recupere;
  EXPECT_EQ(recupere.find("01/03/2025"), std::string::npos) << recupere;
  // Stopped on its second asset, the step keeps the file it wrote last and leaves no file beside it.
  {
    int immos = 0;
    TEtat2035 e(true);
    EXPECT_THROW(e.RecupererImmos("2025", EncodeDate(2024, 12, 31),
                                  [&immos](const std::string&) {
                                    if (++immos == 2) throw EGestion("Panne du disque");
                                  }),
                 EGestion);
    EXPECT_EQ(immos, 2);
    EXPECT_EQ(lire(), recupere);
    EXPECT_FALSE(std::filesystem::exists(det + ".tmp"));
  }
  EXPECT_THROW(etape("2025;32/13/2024"), EGestion);
  // Under the wait window the refusal is shown, then the step is abandoned.
  EXPECT_THROW(etape("2019;31/12/2024"), EAbort);
  EXPECT_EQ(lire(), recupere);
  pc.RepEtat = etats, pc.RepCompta = compta;
  std::filesystem::remove_all(rep);

  // The window: the closing done refuses; the chosen table previewed; the registered classes.
  TFormTypeEdition2035 f;
  std::vector<std::string> vus;
  f.Previsualiser = [&vus](TFicheBDDEdition& E) { vus.push_back(TexteListe(*E.QuickRep())); };
  f.Preparer();
  EXPECT_EQ(f.EtatFis().FctCode, "IEBN");
  EXPECT_TRUE(f.EditMillesime->isHidden());
  EXPECT_TRUE(f.CheckBoxTrfTot2035Suite->isHidden());
  // The detail-file box: the vintage of the statements folder shown with the transfer ticked; without its folder,
  // the warning and the box unticked.
  {
    const std::filesystem::path millesimes = std::filesystem::temp_directory_path() / ("mil" + std::to_string(getpid()));
    std::filesystem::create_directories(millesimes / "2025");
    const std::string ancien = ParametrageCommun().RepEtat;
    ParametrageCommun().RepEtat = millesimes.string();
    QTest::mouseClick(f.CheckBoxFichierEDITDFC, Qt::LeftButton);
    EXPECT_EQ(f.EditMillesime->text(), "2025");
    EXPECT_FALSE(f.EditMillesime->isHidden());
    EXPECT_TRUE(f.CheckBoxTrfTot2035Suite->isChecked());
    QTest::mouseClick(f.CheckBoxFichierEDITDFC, Qt::LeftButton);
    EXPECT_TRUE(f.EditMillesime->isHidden());
    EXPECT_FALSE(f.CheckBoxTrfTot2035Suite->isChecked());
    std::filesystem::remove_all(millesimes / "2025");
    QTest::mouseClick(f.CheckBoxFichierEDITDFC, Qt::LeftButton);
    EXPECT_EQ(operateur->Messages.back(), "Génération impossible, millésime 2024 non trouvé !");
    EXPECT_FALSE(f.CheckBoxFichierEDITDFC->isChecked());
    EXPECT_EQ(f.EditMillesime->text(), "2024");
    EXPECT_TRUE(f.EditMillesime->isHidden());
    ParametrageCommun().RepEtat = ancien;
    std::filesystem::remove_all(millesimes);
  }
  // Ticked on the fiscal table, the box writes the detail file and carries its totals; the same table previewed
  // again with the box unticked deletes the file.
  {
    const std::filesystem::path dossier = std::filesystem::temp_directory_path() / ("fen" + std::to_string(getpid()));
    std::filesystem::create_directories(dossier / "etats" / "2025");
    std::ofstream(dossier / "etats" / "2025" / "2035SUITE_DET1-1.det", std::ios::binary) << "ENTETE\r\n";
    pc.RepEtat = (dossier / "etats").string(), pc.RepCompta = (dossier / "compta").string();
    Poster(extra, {{"EC_CODE", "S35AJ53"}, {"EC_MOIS", 5}, {"EC_V0", 7.0}});
    QTest::mouseClick(f.CheckBoxFichierEDITDFC, Qt::LeftButton);
    ASSERT_EQ(f.EditMillesime->text(), "2025");
    ASSERT_TRUE(f.PreparerEdition2035(diPrevu));
    ASSERT_EQ(vus.size(), 1u);
    EXPECT_NE(vus[0].find("Immobilisations et amortissements (fiscal)"), std::string::npos) << vus[0];
    const std::string det = (dossier / "compta" / RepertoireDossierEnCours() / "2035SUITE_DET1-1_2025.det").string();
    EXPECT_EQ(octets(det), "ENTETE\r\nMachine;01/01/2022;12000,00;2000,00;L;20,00;4000,00;2000\r\n"
                           "Machine;01/01/2024;10000,00;0,00;L;20,00;0,00;2000\r\n");
    std::map<std::string, std::string> zones;
    for (extra.First(); !extra.Eof(); extra.Next())
      if (extra.FieldByName("EC_CODE").AsString().compare(0, 5, "S35AJ") == 0)
        zones[extra.FieldByName("EC_CODE").AsString() + "/" + extra.FieldByName("EC_MOIS").AsString()] =
            extra.FieldByName("EC_V0").IsNull() ? "null" : extra.FieldByName("EC_V0").AsString();
    EXPECT_EQ(zones, (std::map<std::string, std::string>{{"S35AJ12/3", "null"}, {"S35AJ51/0", "0"}, {"S35AJ53/0", "22000"},
                                                         {"S35AJ53/5", "null"}, {"S35AJ54/0", "2000"}, {"S35AJ57/0", "4000"},
                                                         {"S35AJ58/0", "4000"}}));
    QTest::mouseClick(f.CheckBoxFichierEDITDFC, Qt::LeftButton);
    ASSERT_TRUE(f.PreparerEdition2035(diPrevu));
    EXPECT_FALSE(std::filesystem::exists(det));
    pc.RepEtat = etats, pc.RepCompta = compta;
    std::filesystem::remove_all(dossier);
    vus.clear();
  }
  f.RadioGroupChoixTypeEdition2035->SetItemIndex(1);
  QTest::mouseClick(f.CheckBoxToutesImmos, Qt::LeftButton);
  f.EditImmoDeb->setText("A1"), f.EditImmoFin->setText("A1");
  f.ChargerCodeMasque();
  const size_t avant = operateur->Messages.size();
  ASSERT_TRUE(f.PreparerEdition2035(diPrevu));
  ASSERT_EQ(vus.size(), 1u);
  EXPECT_NE(vus[0].find("A1 Machine"), std::string::npos) << vus[0];
  EXPECT_EQ(vus[0].find("Compte n° 21830000"), std::string::npos) << vus[0];
  f.EditImmoDeb->setText("X1"), f.EditImmoFin->setText("X9");
  EXPECT_FALSE(f.PreparerEdition2035(diPrevu));
  ASSERT_EQ(operateur->Messages.size(), avant + 1);
  EXPECT_NE(operateur->Messages.back().find("veuillez modifier votre sélection !"), std::string::npos);
  for (const char* c : {"TIQREdition2035Fis", "TIQREdition2035Eco"}) {
    std::unique_ptr<TIntegrationQR> e = CreerClasseIntegrationQR(c);
    ASSERT_NE(e, nullptr) << c;
    EXPECT_EQ(e->ClassName(), c);
    e->Preparer();
    e->Executer();
    EXPECT_GT(e->NbPagesEdition(), 0) << c;
    EXPECT_NE(TexteListe(static_cast<TIQREditionImmo&>(*e).QuickRep()).find("A1 Machine"), std::string::npos) << c;
    e->Liberer();
  }
  TKELTable& params = *DataModuleBDDImmo().TablePARAMS();
  if (!params.Active()) params.Open();
  params.First();
  if (params.Eof()) params.Append(); else params.Edit();
  params.FieldByName("PA_CLOTURE").SetAsBoolean(true);
  params.Post();
  EXPECT_FALSE(f.PreparerEdition2035(diPrevu));
  EXPECT_NE(operateur->Messages.back().find("La clôture étant effectuée, il est impossible d'éditer."), std::string::npos);
  EXPECT_EQ(vus.size(), 1u);

  // No revision date: nothing is acquired by it.
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  p.Edit();
  p.FieldByName("PAR_REV_DATE").Clear();
  p.Post();
  ASSERT_EQ(DateRevision(), 0);
  const std::string vide = TexteListe(fis.QuickRep());
  EXPECT_EQ(vide.find("A1 Machine"), std::string::npos) << vide;
  EXPECT_EQ(fis.Total().HorsTVA, Currency());
  KelMessageDlg::DefinirDialogue(nullptr);
}

// The choice window: what each edition shows, the sub-totals a break leaves, the caller's asset range, the end
// date of "all dates" shown and hidden, the origin and forecast choices, and its two refusals.
TEST_P(TListeImmosNPCITest, FenetreDeChoix) {
  ASSERT_TRUE(Ouvert());
  auto operateur = std::make_shared<test::TOperateurReponses>(mrOk);
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  KelMessageDlg::DefinirDialogue(operateur);
  TFormChoixRuptureImmo f;
  f.AvecFactures = [] { return true; };
  std::vector<std::string> vus;
  f.Previsualiser = [&vus](TFicheBDDEdition& L) {
    vus.push_back(TexteListe(*L.QuickRep()));
  };
  f.Preparer(TTypeEdition::teAcquisitions);
  EXPECT_EQ(f.windowTitle().toStdString(), "Edition de la liste des acquisitions");
  EXPECT_FALSE(f.CheckBoxDate->isChecked());
  EXPECT_EQ(f.MaskEditDateDebut->text().toStdString(), "01/01/2024");
  EXPECT_EQ(f.MaskEditDateFin->text().toStdString(), "31/12/2024");
  EXPECT_EQ(f.EditTitreReport->text().toStdString(), "Liste des acquisitions (par n° de plan comptable immo)");
  EXPECT_FALSE(f.CheckBoxImpFact->isHidden());
  f.Preparer(TTypeEdition::TeVirementsPaP);
  EXPECT_TRUE(f.CheckBoxDate->isChecked());
  EXPECT_TRUE(f.CheckBoxImpFact->isHidden());
  EXPECT_TRUE(f.RadioGroupSousTotal->isHidden());
  EXPECT_TRUE(f.RadioGroupChoixrupture->Bouton(4)->isHidden());
  f.AvecFactures = [] { return false; };
  f.FImmoDeb = f.FImmoFin = "A1";
  f.Preparer(TTypeEdition::teImmobilisations);
  EXPECT_TRUE(f.CheckBoxImpFact->isHidden());
  EXPECT_FALSE(f.RadioGroupSousTotal->isHidden());
  EXPECT_TRUE(f.CheckBoxDate->isChecked());
  EXPECT_FALSE(f.CheckBoxToutesImmos->isChecked());
  EXPECT_EQ(f.EditImmoDeb->text().toStdString() + f.EditImmoFin->text().toStdString(), "A1A1");
  // The menu's opening clears the range.
  f.FImmoDeb.clear(), f.FImmoFin.clear();
  f.Preparer(TTypeEdition::teImmobilisations);
  EXPECT_TRUE(f.CheckBoxToutesImmos->isChecked());

  // Break, sub-total chosen -> sub-total kept, group enabled, item disabled (-1 none).
  struct TCas {
    int Rupture, SousTotal, Garde;
    bool Groupe;
    int Grise;
    const char* Titre;
  };
  for (const TCas& c : {TCas{0, 3, 0, true, 3, "(par n° de plan comptable immo)"},
                        TCas{1, 1, 0, false, -1, "(par n° d'immobilisation)"},
                        TCas{3, 2, 0, true, 2, "(par code de regroupement)"},
                        TCas{4, 2, 2, true, 1, "(par code de section)"},
                        TCas{5, 1, 0, false, -1, "(par date d'entrée)"}}) {
    f.RadioGroupSousTotal->SetItemIndex(c.SousTotal);
    f.RadioGroupChoixrupture->SetItemIndex(c.Rupture);
    f.RadioGroupChoixrupture->SurClic();
    EXPECT_EQ(f.RadioGroupSousTotal->ItemIndex(), c.Garde) << c.Rupture;
    EXPECT_EQ(f.RadioGroupSousTotal->isEnabled(), c.Groupe) << c.Rupture;
    for (int i = 0; i < 4; ++i)
      if (c.Groupe) EXPECT_EQ(f.RadioGroupSousTotal->Bouton(i)->isEnabled(), i != c.Grise) << c.Rupture << i;
    EXPECT_EQ(f.Titre, std::string("Liste des immobilisations ") + c.Titre);
  }
  f.RadioGroupChoixrupture->SetItemIndex(0);
  f.RadioGroupChoixrupture->SurClic();

  // No asset: said, nothing prepared.
  EXPECT_FALSE(f.ExecuterEdition(diPrevu));
  ASSERT_EQ(operateur->Messages.size(), 1u);
  EXPECT_NE(operateur->Messages[0].find("Aucune immobilisation n'est enregistrée !"), std::string::npos);

  Actifs();
  Actif("P1", {{"IM_PREV", true}});
  Actif("O9", {{"IM_INTIT_ORIG_INT", 9}});
  Actif("O2", {{"IM_INTIT_ORIG_INT", 2}});
  // "All dates": hidden, up to the revision date; shown, up to 31/12/3000.
  EXPECT_EQ(f.Selection().DateFin, EncodeDate(2024, 12, 31));
  f.show();
  EXPECT_EQ(f.Selection().DateFin, EncodeDate(3000, 12, 31));
  EXPECT_EQ(f.Selection().DateDeb, EncodeDate(1900, 1, 1));
  EXPECT_TRUE(f.ExecuterEdition(diPrevu));
  ASSERT_EQ(vus.size(), 1u);
  for (const char* num : {"A1", "O2"}) EXPECT_NE(vus[0].find(num), std::string::npos) << num;
  for (const char* num : {"P1", "O9"}) EXPECT_EQ(vus[0].find(num), std::string::npos) << num;
  // One origin, forecast assets in.
  f.RadioGroupOrigine->SetItemIndex(2);
  f.RadioGroupPrevisionnelles->SetItemIndex(0);
  EXPECT_TRUE(f.ExecuterEdition(diPrevu));
  ASSERT_EQ(vus.size(), 2u);
  EXPECT_NE(vus[1].find("O2"), std::string::npos);
  EXPECT_EQ(vus[1].find("A1"), std::string::npos);
  // Break by grouping, its inner sub-total by account: that list, with the same selection.
  f.RadioGroupChoixrupture->SetItemIndex(3);
  f.RadioGroupChoixrupture->SurClic();
  f.RadioGroupSousTotal->SetItemIndex(3);
  EXPECT_TRUE(f.ExecuterEdition(diPrevu));
  ASSERT_EQ(vus.size(), 3u);
  EXPECT_NE(vus[2].find("Immobilisation(s) sans code de regroupement"), std::string::npos) << vus[2];
  EXPECT_NE(vus[2].find("Sous-total NPCI"), std::string::npos) << vus[2];
  EXPECT_EQ(vus[2].find("A1"), std::string::npos);
  EXPECT_EQ(f.ListeCourante().objectName().toStdString(), "FormListeImmobilisation_Code_Reg");
  f.RadioGroupChoixrupture->SetItemIndex(0);
  f.RadioGroupChoixrupture->SurClic();
  // Nothing in the range: said, nothing previewed, the window stays.
  QTest::mouseClick(f.CheckBoxTousComptes, Qt::LeftButton);
  f.EditCompteDeb->setText("99"), f.EditCompteFin->setText("99");
  operateur->Messages.clear();
  EXPECT_FALSE(f.ExecuterEdition(diPrevu));
  EXPECT_EQ(vus.size(), 3u);
  ASSERT_EQ(operateur->Messages.size(), 1u);
  EXPECT_NE(operateur->Messages[0].find("veuillez modifier votre sélection !"), std::string::npos);
  EXPECT_TRUE(f.isVisible());
  // The document title's base.
  f.RenseignerMasqueDocument();
  EXPECT_EQ(f.TitreImpression, "Liste immobilisation par plan comptable ");
  // The transfers: none transferred is said; one transferred previews by the break chosen.
  f.Preparer(TTypeEdition::TeVirementsPaP);
  operateur->Messages.clear();
  EXPECT_FALSE(f.ExecuterEdition(diPrevu));
  EXPECT_EQ(operateur->Messages.size(), 1u);
  Actif("V9", {{"IM_CPT_VIR", "21810000"}});
  f.RadioGroupOrigine->SetItemIndex(0);
  f.RadioGroupChoixrupture->SetItemIndex(1);
  EXPECT_TRUE(f.ExecuterEdition(diPrevu));
  ASSERT_EQ(vus.size(), 4u);
  EXPECT_NE(vus[3].find("Immobilisation n° V9"), std::string::npos) << vus[3];
  EXPECT_EQ(vus[3].find("A1"), std::string::npos) << vus[3];
  EXPECT_EQ(f.ListeCourante().objectName().toStdString(), "FormListeVirementsPaP");
  f.hide();
  KelMessageDlg::DefinirDialogue(nullptr);
}

// The acquisitions list takes its title and its period from the date fields as they read: every date leaves
// them blank, and a field left blank bounds nothing.
TEST_P(TListeImmosNPCITest, TitreDesAcquisitionsSelonLesChampsDates) {
  ASSERT_TRUE(Ouvert());
  Actif("A1");
  TFormChoixRuptureImmo f;
  f.AvecFactures = [] { return false; };
  std::vector<std::pair<std::string, std::string>> vus;
  f.Previsualiser = [&vus](TFicheBDDEdition& L) {
    const std::string t = TexteListe(*L.QuickRep());
    vus.emplace_back(L.QuickRep()->ReportTitle, t);
  };
  f.Preparer(TTypeEdition::teAcquisitions);
  f.show();
  EXPECT_TRUE(f.ExecuterEdition(diPrevu));
  f.CheckBoxDate->click();
  EXPECT_TRUE(f.ExecuterEdition(diPrevu));
  f.CheckBoxDate->click();
  f.MaskEditDateDebut->setText("01/06/2023");
  f.MaskEditDateFin->clear();
  EXPECT_TRUE(f.ExecuterEdition(diPrevu));
  f.hide();
  ASSERT_EQ(vus.size(), 3u);
  EXPECT_EQ(vus[0].first, "Liste des acquisitions du 01/01/2024 au 31/12/2024");
  EXPECT_NE(vus[0].second.find("Pour les immobilisations acquises entre le 01/01/2024 et le 31/12/2024"), std::string::npos)
      << vus[0].second;
  EXPECT_EQ(vus[1].first, "Liste des acquisitions du   /  /     au   /  /    ");
  EXPECT_NE(vus[1].second.find("Pour toutes les immobilisations du dossier"), std::string::npos) << vus[1].second;
  EXPECT_EQ(vus[2].first, "Liste des acquisitions du 01/06/2023 au   /  /    ");
  EXPECT_NE(vus[2].second.find("Pour les immobilisations acquises à partir du 01/06/2023"), std::string::npos) << vus[2].second;
}

// Every edition, the transfers' included, checks its selection behind the wait window and says so.
TEST_P(TListeImmosNPCITest, SelectionSousLaFenetreDAttente) {
  ASSERT_TRUE(Ouvert());
  Actif("V9", {{"IM_CPT_VIR", "21810000"}});
  TFormChoixRuptureImmo f;
  f.AvecFactures = [] { return false; };
  int vus = 0;
  f.Previsualiser = [&vus](TFicheBDDEdition&) { ++vus; };
  for (TTypeEdition type : {TTypeEdition::teImmobilisations, TTypeEdition::TeVirementsPaP}) {
    f.Preparer(type);
    test::TAttentesEnregistrees attentes;
    EXPECT_TRUE(f.ExecuterEdition(diPrevu));
    EXPECT_EQ(attentes.Journal, (std::vector<std::string>{"Patientez...", "Traitement en cours...",
                                                          "Vérification des valeurs en cours... "}))
        << static_cast<int>(type);
  }
  EXPECT_EQ(vus, 2);
}

// The transfers' period line: the exercise with every date, else the two date fields as they show.
TEST_P(TListeImmosNPCITest, PeriodeDesVirementsSelonLesChampsDates) {
  ASSERT_TRUE(Ouvert());
  Actif("V1", {{"IM_CPT_VIR", "21810000"}});
  TFormChoixRuptureImmo f;
  f.AvecFactures = [] { return false; };
  std::vector<std::string> vus;
  f.Previsualiser = [&vus](TFicheBDDEdition& L) { vus.push_back(TexteListe(*L.QuickRep())); };
  f.Preparer(TTypeEdition::TeVirementsPaP);
  f.show();
  EXPECT_TRUE(f.ExecuterEdition(diPrevu));
  f.CheckBoxDate->click();
  f.MaskEditDateDebut->setText("01/06/2023");
  EXPECT_TRUE(f.ExecuterEdition(diPrevu));
  f.hide();
  ASSERT_EQ(vus.size(), 2u);
  EXPECT_NE(vus[0].find("Du 01/01/2024 au 31/12/2024"), std::string::npos) << vus[0];
  // A blank field reads as its mask, spaces collapsed by the text of the PDF.
  EXPECT_NE(vus[1].find("Du 01/06/2023 au / /"), std::string::npos) << vus[1];
}

// The fixed-asset prints' page footer: the firm, the date, "- " and the time, "Page - " and the number.
TEST_P(TListeImmosNPCITest, PiedDePageDesEditions) {
  ASSERT_TRUE(Ouvert());
  Actif("V1", {{"IM_CPT_VIR", "21810000"}});
  TOptionsVirementsPaP options;
  TListeVirementsPaP l(options);
  l.RafraichirKbm();
  const std::string t = TexteListe(l.QuickRep());
  EXPECT_TRUE(std::regex_search(t, std::regex("\\d\\d/\\d\\d/\\d{4} - \\d\\d:\\d\\d:\\d\\d Page - 1"))) << t;
}

// The "..." chooser of the asset range lists the register as it is each time the dialog is shown, not as it
// was the first time (the dialog lives as long as its registry).
TEST_P(TListeImmosNPCITest, ChoixDesImmobilisationsRelu) {
  ASSERT_TRUE(Ouvert());
  InstallerExecuteurModalQt();
  Actif("A1");
  TFormChoixRuptureImmo f;
  f.AvecFactures = [] { return false; };
  const auto proposes = [&f] {
    std::vector<std::string> vus;
    test::QuandModal([&vus](QWidget* c) {
      auto* choix = qobject_cast<TFormChoixEnreg*>(c);
      ASSERT_NE(choix, nullptr);
      EXPECT_EQ(choix->windowTitle().toStdString(), "Immobilisation début");
      TMemTable& t = *choix->DataSetGrille();
      for (t.First(); !t.Eof(); t.Next()) vus.push_back(t.FieldByName("IM_NUM").AsString());
      choix->BitBtnAnnuler->click();
    });
    f.BoutonImmoDeb->click();
    return vus;
  };
  f.Preparer(TTypeEdition::teImmobilisations);
  f.CheckBoxToutesImmos->click();
  EXPECT_EQ(proposes(), std::vector<std::string>{"A1"});
  Actif("B2");
  f.Preparer(TTypeEdition::teImmobilisations);
  f.CheckBoxToutesImmos->click();
  EXPECT_EQ(proposes(), (std::vector<std::string>{"A1", "B2"}));
  KELModal::DefinirExecuteur(nullptr);
}

// The document store of the client component: the file of a document id, the dossier codes it was given.
using TGedFactures = test::TGedJustificatifsTest;

// "Imprimer les factures": the preview holds the list's class entry, then each invoice file once, in the list's
// order; a store refusing the dossier previews the list alone; unticked, the list previews as usual.
TEST_P(TListeImmosNPCITest, FacturesDesImmobilisations) {
  ASSERT_TRUE(Ouvert());
  test::TComposantQuibTest composant;
  auto ged = std::make_shared<TGedFactures>();
  composant.Servir(&test::TFabriqueQuibTest::Ged, std::shared_ptr<KELQuibClientCOM::KELGed>(ged));
  const std::string serveur = ParametrageCommun().QuibClientSQLServeur;
  const char quib = DataModuleBDDCommun().EnregCabinet().CAB_QUIB_CLIENT;
  const std::string adr = DataModuleBDDCommun().EnregDossier().ADR_CODE;
  struct TRetour {
    std::function<void()> F;
    ~TRetour() { F(); }
  } retour{[&] {
    ParametrageCommun().QuibClientSQLServeur = serveur;
    DataModuleBDDCommun().EnregCabinet().CAB_QUIB_CLIENT = quib;
    DataModuleBDDCommun().EnregDossier().ADR_CODE = adr;
  }};
  ParametrageCommun().QuibClientSQLServeur = "srv";
  DataModuleBDDCommun().EnregCabinet().CAB_QUIB_CLIENT = 'O';
  DataModuleBDDCommun().EnregDossier().ADR_CODE = "  Q42 ";
  const std::filesystem::path dossier = std::filesystem::temp_directory_path() / ("factures" + std::to_string(getpid()));
  std::filesystem::create_directories(dossier);
  const std::string fa = (dossier / "FA-1.pdf").string(), fb = (dossier / "FA-2.pdf").string();
  ged->Documents = {{"7", fa}, {"8", fb}, {"9", (dossier / "autre" / "FA-1.pdf").string()}};
  auto operateur = std::make_shared<test::TOperateurReponses>(mrOk);
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  KelMessageDlg::DefinirDialogue(operateur);
  Actif("A1", {{"IM_NPCI", "21540000"}, {"IM_DAA_ID", 7}});
  Actif("A2", {{"IM_NPCI", "21540000"}, {"IM_DAA_ID", 9}});  // another file of the same name
  Actif("A3", {{"IM_NPCI", "21830000"}, {"IM_DAA_ID", 8}});
  Actif("A4", {{"IM_NPCI", "21830000"}, {"IM_DAA_ID", 12}});  // the store holds no file
  Actif("A5", {{"IM_NPCI", "21830000"}});

  TFormChoixRuptureImmo f;
  f.AvecFactures = [] { return true; };
  std::vector<std::string> listes;
  std::vector<std::vector<std::pair<std::string, std::string>>> previsus;
  f.Previsualiser = [&listes](TFicheBDDEdition& L) { listes.push_back(TexteListe(*L.QuickRep())); };
  f.PrevisualiserFactures = [&previsus](TPrevisualisation& P) {
    std::vector<std::pair<std::string, std::string>> entrees;
    for (size_t i = 0; i < P.Moniteur().NomEtats.size(); ++i)
      entrees.emplace_back(P.Moniteur().NomEtats[i], P.Moniteur().ListeEtats[i]);
    previsus.push_back(entrees);
  };
  f.show();
  f.Preparer(TTypeEdition::teImmobilisations);
  ASSERT_TRUE(f.CheckBoxImpFact->isVisible());
  f.CheckBoxImpFact->setChecked(true);
  ASSERT_TRUE(f.ExecuterEdition(diPrevu));
  EXPECT_TRUE(listes.empty());
  ASSERT_EQ(previsus.size(), 1u);
  using E = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(previsus[0], (E{{"Liste des immobilisations (par numéro de plan comptable)",
                             "*TIQRListeImmosNPCI;DB_D_IMMO;IMMOBILISATIONS"},
                            {"FA-1.pdf", fa},
                            {"FA-2.pdf", fb}}));
  EXPECT_EQ(ged->Codes, std::vector<std::string>{"Q42"});
  EXPECT_EQ(ged->Demandes, (std::vector<std::string>{"7", "9", "8", "12"}));

  // Acquisitions by number, a dossier without store code: the dossier's own code; the store refuses it.
  DataModuleBDDCommun().EnregDossier().ADR_CODE = " ";
  ged->Accepte = false;
  f.Preparer(TTypeEdition::teAcquisitions);
  f.CheckBoxDate->setChecked(true);
  f.RadioGroupChoixrupture->SetItemIndex(1);
  f.RadioGroupChoixrupture->SurClic();
  f.CheckBoxImpFact->setChecked(true);
  ged->Demandes.clear();
  ASSERT_TRUE(f.ExecuterEdition(diPrevu));
  ASSERT_EQ(previsus.size(), 2u);
  EXPECT_EQ(previsus[1], (E{{"Liste des acquisitions (par numéro d'immobilisation)",
                             "*TIQRListeAcquisitionsIMNUM;DB_D_IMMO;IMMOBILISATIONS"}}));
  EXPECT_EQ(ged->Codes.back(), CodeDossierEnCours());
  EXPECT_TRUE(ged->Demandes.empty());

  // By structure with chosen dates: the components in range bring their heads, a head acquired after the end
  // date stays out, a component acquired on the end date is in.
  const auto le = [](int j, int m) { return VarDate{EncodeDate(2024, m, j)}; };
  Actif("H1", {{"IM_NPCI", "21830000"}, {"IM_STRUCT_TYPE", true}, {"IM_DAA_ID", 22}});
  Actif("H2", {{"IM_NPCI", "21830000"}, {"IM_STRUCT_TYPE", true}, {"IM_DAA_ID", 24}, {"IM_DATE", le(1, 9)}});
  Actif("K1", {{"IM_NPCI", "21830000"}, {"IM_STRUCT", "H1"}, {"IM_DAA_ID", 20}, {"IM_DATE", le(30, 6)}});
  Actif("K2", {{"IM_NPCI", "21830000"}, {"IM_STRUCT", "H2"}, {"IM_DAA_ID", 23}, {"IM_DATE", le(1, 3)}});
  Actif("K3", {{"IM_NPCI", "21830000"}, {"IM_STRUCT", "H1"}, {"IM_DAA_ID", 25}, {"IM_DATE", le(1, 7)}});
  const std::string fk1 = (dossier / "K1.pdf").string(), fh1 = (dossier / "H1.pdf").string();
  ged->Documents.insert({{"20", fk1}, {"22", fh1}, {"24", (dossier / "H2.pdf").string()}});
  ged->Accepte = true;
  ged->Demandes.clear();
  f.Preparer(TTypeEdition::teImmobilisations);
  f.RadioGroupChoixrupture->SetItemIndex(2);
  f.RadioGroupChoixrupture->SurClic();
  f.CheckBoxDate->setChecked(false);
  f.MaskEditDateDebut->setText("01/01/2024"), f.MaskEditDateFin->setText("30/06/2024");
  f.CheckBoxImpFact->setChecked(true);
  ASSERT_TRUE(f.ExecuterEdition(diPrevu));
  ASSERT_EQ(previsus.size(), 3u);
  EXPECT_EQ(previsus[2], (E{{"Liste des immobilisations (par structure)", "*TIQRListeImmosIMSTRUCT;DB_D_IMMO;IMMOBILISATIONS"},
                            {"FA-1.pdf", fa},
                            {"FA-2.pdf", fb},
                            {"K1.pdf", fk1},
                            {"H1.pdf", fh1}}));
  EXPECT_EQ(ged->Demandes, (std::vector<std::string>{"7", "9", "8", "12", "20", "22", "23"}));

  // A component that cannot be reached: the list alone still previews.
  composant.Fabrique->Ged = []() -> std::shared_ptr<KELQuibClientCOM::KELGed> { throw std::runtime_error("absent"); };
  ASSERT_TRUE(f.ExecuterEdition(diPrevu));
  ASSERT_EQ(previsus.size(), 4u);
  EXPECT_EQ(previsus[3], (E{previsus[2][0]}));

  // Unticked: the list itself, the store not asked.
  f.CheckBoxImpFact->setChecked(false);
  const size_t codes = ged->Codes.size();
  ASSERT_TRUE(f.ExecuterEdition(diPrevu));
  EXPECT_EQ(previsus.size(), 4u);
  ASSERT_EQ(listes.size(), 1u);
  EXPECT_NE(listes[0].find("K1"), std::string::npos) << listes[0];
  EXPECT_EQ(ged->Codes.size(), codes);
  f.hide();
  KelMessageDlg::DefinirDialogue(nullptr);
  std::filesystem::remove_all(dossier);
}

KEL_INSTANCIER_MAGASINS(TListeImmosNPCITest);

}  // namespace
}  // namespace kel
