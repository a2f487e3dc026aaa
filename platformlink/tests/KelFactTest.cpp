// The invoice mode's rules and the fixed-asset numbering, on a real dossier.
#include "platformlink/U_KelFact.h"

#include <gtest/gtest.h>

#include "assets/database/DataModuleBDDImmo.h"
#include "assets/engine/U_UtilsImmo.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "platformlink/U_KelFactMetier.h"
#include "platformlink/U_PlanClassement.h"
#include "platformlink/tests/OutilsQuibTest.h"

namespace kel {
namespace {

// These rules work on text alone, so they run as plain tests, without the dossier that the
// KELFactDossier tests open.
TEST(KELFactTextes, PiecesEtChaines) {
  // The leading ":" is dropped, and a number shorter than the limit stays whole.
  EXPECT_EQ(KELFact::FormaterPiece(":F-12", false), "F-12");
  // The last argument selects the length limit, and the cut drops the beginning of the number:
  // with true, 25 digits keep their last 20.
  EXPECT_EQ(KELFact::FormaterPiece("1234567890123456789012345", true), "67890123456789012345");
  // With false the limit is 16, so 19 digits lose their first three.
  EXPECT_EQ(KELFact::FormaterPiece("1234567890123456789", false), "4567890123456789");
  // Outer spaces are trimmed and the line break is removed without putting a space in its place,
  // so the two words join.
  EXPECT_EQ(KELFact::FormaterChaineSaisie("  ligne\r\nsuite  ", 50), "lignesuite");
  // Text over the limit keeps its end, as for piece numbers: five characters of "été-hiver" leave
  // "hiver".
  EXPECT_EQ(KELFact::FormaterChaineSaisie("été-hiver", 5), "hiver");
  // Each bracketed tag is replaced and the text between tags is kept. The date follows the format
  // given beside the template, with month and day padded: 2025, 3, 7 becomes 2025-03-07.
  EXPECT_EQ(KELFact::ConstruireNomDoc("[JNL]-[PIECE]-[DATE]", "AAAA-MM-JJ", "125", "", "", "AC", "", "D1", 2025, 3, 7,
                                      Currency(), 'E', ""),
            "AC-125-2025-03-07");
  // An empty template gives the tag [NOM_DOC] itself, not the file name passed as last argument.
  EXPECT_EQ(KELFact::ConstruireNomDoc("", "AAAA", "125", "", "", "AC", "", "D1", 2025, 3, 7, Currency(), 'E', "x.pdf"),
            "[NOM_DOC]");
  EXPECT_TRUE(KELFact::CompteTTCComptatibleKELFact("FDUPONT"));
  EXPECT_FALSE(KELFact::CompteTTCComptatibleKELFact("607000"));
  // A zero amount is refused.
  EXPECT_FALSE(KELFact::MontantCompatibleKELFact(Currency()));
}

// The constructor empties TVA and JOURNAL before filling them, so the tests can count on exactly
// these rates and four journals, in this order. Accounts are added to those the dossier already
// has.
class KELFactDossier : public TDossierOuvertTest {
protected:
  KELFactDossier() {
    // The proposals number their assets as the program installs it.
    InstallerServicesImmo();
    Sql("DELETE FROM TVA");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX) VALUES (\"N20\", 20)");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX) VALUES (\"E0\", 0)");
    // A third-party account leads to its rate in two steps: F20 refers to 6071, which carries N20
    // at 20 %, while F0 refers to 6072, which carries E0 at 0 %.
    Sql("INSERT INTO COMPTE (CPT_CODE, TVA_CODE, CPT_INTERDIT_SAISIE) VALUES (\"6071\", \"N20\", FALSE)");
    Sql("INSERT INTO COMPTE (CPT_CODE, TVA_CODE, CPT_INTERDIT_SAISIE) VALUES (\"6072\", \"E0\", FALSE)");
    // Closed to entry and without a rate; FFERME refers to it to show what a reference that cannot
    // be used gives.
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_INTERDIT_SAISIE) VALUES (\"6079\", TRUE)");
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_COMPTE_REF) VALUES (\"F20\", \"6071\")");
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_COMPTE_REF) VALUES (\"F0\", \"6072\")");
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_COMPTE_REF) VALUES (\"FFERME\", \"6079\")");
    // The intra-community flag sits on an account whose reference carries 20 %, so a "no VAT"
    // answer for FUE can come only from the flag.
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_INTRA_COMM, CPT_COMPTE_REF) VALUES (\"FUE\", TRUE, \"6071\")");
    Sql("DELETE FROM JOURNAL");
    // A node of -1 means that the journal has none; VE alone starts with a node and a path of its
    // own.
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_NATURE, JNL_TYPE, ARBOGED_ID) VALUES (\"AC\", 1, \"P\", -1)");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_NATURE, JNL_TYPE, ARBOGED_ID, ARBOGED_CH) VALUES (\"VE\", 2, \"P\", 12, \"Ventes\")");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_NATURE, JNL_TYPE, ARBOGED_ID) VALUES (\"OD\", 3, \"P\", -1)");
    // Same nature as AC but another type, so that a check on the nature alone would wrongly accept
    // it.
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_NATURE, JNL_TYPE, ARBOGED_ID) VALUES (\"AS\", 1, \"S\", -1)");
  }
};

TEST_F(KELFactDossier, JournauxComptesEtTVA) {
  EXPECT_TRUE(KELFact::JournalComptatibleKELFact("AC"));
  EXPECT_TRUE(KELFact::JournalComptatibleKELFact("VE"));
  EXPECT_FALSE(KELFact::JournalComptatibleKELFact("OD"));
  EXPECT_FALSE(KELFact::JournalComptatibleKELFact("AS"));
  // An unknown journal is simply not compatible; PlanClassement throws for the same code.
  EXPECT_FALSE(KELFact::JournalComptatibleKELFact("ZZ"));
  EXPECT_TRUE(KELFact::JnlCompatibleKELFactPresent());

  EXPECT_EQ(KELFact::CompteHTAssocie("F20"), "6071");
  EXPECT_EQ(KELFact::CompteHTAssocie("FFERME"), "");  // closed to entry
  // An absent account and one whose reference is closed both give an empty text, so the caller
  // cannot tell them apart from this result.
  EXPECT_EQ(KELFact::CompteHTAssocie("FABSENT"), "");
  EXPECT_TRUE(KELFact::CompteExiste("F20"));
  EXPECT_TRUE(KELFact::CompteTVAIntraComm("FUE"));

  // True comes from a zero rate (F0) or from the intra-community flag (FUE). An account that leads
  // to no usable rate answers false: not finding a rate does not count as being exempt.
  const struct {
    const char* Compte;
    bool SansTVA;
  } cas[] = {{"F0", true}, {"F20", false}, {"FUE", true}, {"FFERME", false}, {"FABSENT", false}};
  for (const auto& c : cas) EXPECT_EQ(KELFact::NePasGenererTVA(c.Compte, "0"), c.SansTVA) << c.Compte;
}

// The journal offered: the last one used for the type, else the latest used of the nature, else the first of
// the table; a company-access user with granted functions only sees the web company's journals.
TEST_F(KELFactDossier, JournalPropose) {
  // AC was last used in January 2025 and HA in May 2026, so HA wins on date while AC holds the web
  // company's flag. The two criteria therefore give different answers.
  Sql("UPDATE JOURNAL SET JNL_DER_ANNEE = 2025, JNL_DER_MOIS = 1, JNL_IVOLTA = TRUE WHERE JNL_CODE = \"AC\"");
  Sql("UPDATE JOURNAL SET JNL_IVOLTA = TRUE WHERE JNL_CODE = \"OD\"");
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_NATURE, JNL_TYPE, JNL_DER_ANNEE, JNL_DER_MOIS, JNL_IVOLTA) "
      "VALUES (\"HA\", 1, \"P\", 2026, 5, FALSE)");
  // The rows were written by SQL, beside the table object that the program keeps open, so that
  // object is refreshed before a journal is looked for.
  Rafraichir(Compta().TableJOURNAL());
  // Nature 1 takes the first remembered code and nature 2 the second. Neither A2 nor V2 is in
  // JOURNAL: a remembered code is returned as it stands.
  EXPECT_EQ(KELFact::DeterminerJournal(1, "A2", "V2"), "A2");
  EXPECT_EQ(KELFact::DeterminerJournal(2, "A2", "V2"), "V2");
  EXPECT_EQ(KELFact::DeterminerJournal(1, "", "V2"), "HA");
  // VE has no last-used year or month and is still found by its nature.
  EXPECT_EQ(KELFact::DeterminerJournal(2, "A2", ""), "VE");
  EXPECT_EQ(KELFact::DeterminerJournal(7, "", ""), "AC");  // no journal of that nature: the table's first

  TMemTable fonctionsWeb;
  fonctionsWeb.FieldDefs().Add("FONC_CODE", ftString, 10);
  fonctionsWeb.Open();
  fonctionsWeb.Append();
  fonctionsWeb.FieldByName("FONC_CODE").SetAsString("SAIS");
  fonctionsWeb.Post();
  // The second service hands out the address of a local table, so both services must be withdrawn
  // before this test ends.
  DefinirServicesDroits({[] { return true; }, [&fonctionsWeb] { return &fonctionsWeb; }});
  DataModuleBDDCommun().SetModeAccesClient(true);
  EXPECT_EQ(KELFact::DeterminerJournal(1, "", ""), "AC");  // HA is more recent but not the web company's
  // OD is now the one journal left with the web flag, whatever its nature.
  Sql("UPDATE JOURNAL SET JNL_IVOLTA = FALSE WHERE JNL_CODE = \"AC\"");
  Rafraichir(Compta().TableJOURNAL());
  EXPECT_EQ(KELFact::DeterminerJournal(2, "", ""), "OD");  // no web sales journal: the first web journal
  // The table is shared with the rest of the program; a filter left on it would hide journals from
  // the next reader.
  EXPECT_EQ(Compta().TableJOURNAL()->Filtered(), false);
  // Company access and the services are global, so they are put back for the tests that follow.
  DataModuleBDDCommun().SetModeAccesClient(false);
  DefinirServicesDroits({});
}

TEST_F(KELFactDossier, NoeudDeClassement) {
  std::string chemin;
  int32_t id = 0;
  KELFact::PlanClassement("VE", chemin, id);
  EXPECT_EQ(id, 12);
  EXPECT_EQ(chemin, "Ventes");
  // Both outputs are overwritten when there is no node, so the 12 and "Ventes" of the call before
  // do not linger.
  KELFact::PlanClassement("OD", chemin, id);
  EXPECT_EQ(id, -1);
  EXPECT_EQ(chemin, "");
  EXPECT_THROW(KELFact::PlanClassement("ZZ", chemin, id), EGestion);
  // The firm's automatic filing plan takes the purchase and sales journals left without node; a journal of
  // another nature keeps none.
  Sql("INSERT INTO PLAN_CLASSEMENT (FONC_CODE, ARBOGED_CH, ARBOGED_ID, PC_MODE_AUTO) VALUES (\"CSAI\", \"Saisie\", 40, TRUE)",
      "DB_C_COMMUN");
  // AC has node -1 and nature 1, so it takes node and path from the automatic CSAI row, which
  // lives in the commons database.
  KELFact::PlanClassement("AC", chemin, id);
  EXPECT_EQ(id, 40);
  EXPECT_EQ(chemin, "Saisie");
  KELFact::PlanClassement("OD", chemin, id);
  EXPECT_EQ(id, -1);
  EXPECT_EQ(chemin, "");
  // The journal's own node counts whatever its nature; the nature matters just for the automatic
  // plan.
  Sql("UPDATE JOURNAL SET ARBOGED_ID = 9, ARBOGED_CH = \"Divers\" WHERE JNL_CODE = \"OD\"");
  KELFact::PlanClassement("OD", chemin, id);
  EXPECT_EQ(id, 9);
  EXPECT_EQ(chemin, "Divers");
  // A function without a plan row gives -1 and false instead of an exception.
  EXPECT_EQ(ArbogedIdPlanClassement("ABSENT"), -1);
  EXPECT_FALSE(PlanClassementModeAuto("ABSENT"));
}

// The document's comment goes into the entry's label on the dossier's "O"; "C" follows the firm's value; an
// empty dossier value is no.
TEST_F(KELFactDossier, CommentaireDansLeLibelle) {
  const struct {
    Variant Dossier, Cabinet;
    bool Reprise;
  } cas[] = {{Variant("O"), Variant("N"), true},  {Variant("N"), Variant("O"), false},
             {Variant("C"), Variant("O"), true},  {Variant("C"), Variant("N"), false},
             {Variant(""), Variant("O"), false},  {Variant::Null(), Variant("O"), false},
             {Variant("C"), Variant::Null(), false}};
  for (const auto& c : cas) {
    // Both values are written on every turn, so no case inherits a setting from the one before.
    Parametre("PAR_SAISIE_LIBELLE_KELFACT", c.Dossier);
    ParametreCabinet("CAB_SAISIE_LIBELLE_KELFACT", c.Cabinet);
    // The pointer difference prints the index of the failing case, since the variants themselves
    // make a poor message.
    EXPECT_EQ(KELFact::RepriseCommentaireDocLibelleEcr(), c.Reprise) << &c - cas;
  }
}

// The document store of the component: its plan of the dossier set, with a node given twice.
class TGedPlans : public KELQuibClientCOM::KELGed {
public:
  // The answer is a public flag, so the same store can accept first and refuse later in one test.
  bool Connect(const std::string&, const std::string&, const std::string&, const std::string&) override {
    return Connecte;
  }
  // Keeps the code received, to compare it with the identifier the program should send.
  bool SetCodeDossier(const std::string& Code) override {
    Dossier = Code;
    return !Code.empty();
  }
  std::shared_ptr<KELQuibClientCOM::Int64Array> RecupererPlanDeClassementDossier() override {
    return std::make_shared<KELQuibClientCOM::Int64Array>(KELQuibClientCOM::Int64Array{12, 40, 12, 7});
  }
  bool Connecte = true;
  std::string Dossier;
};

// The dossier's plan is read on the dossier's document-store id, each node once; a journal's node outside it
// is none; no plan when the store does not connect.
TEST_F(KELFactDossier, PlansDeClassementAutorises) {
  test::TComposantQuibTest quib;
  auto ged = std::make_shared<TGedPlans>();
  quib.Servir(&test::TFabriqueQuibTest::Ged, std::shared_ptr<KELQuibClientCOM::KELGed>(ged));
  const std::vector<int32_t> plans = KELFact::PlansClassementAutorises();
  // Of 12, 40, 12, 7 the second 12 is dropped and the order of first appearance is kept.
  EXPECT_EQ(plans, (std::vector<int32_t>{12, 40, 7}));
  EXPECT_EQ(ged->Dossier, IdentifiantDossierGED());
  std::string chemin;
  int32_t id = 0;
  KELFact::PlanClassementAutorise("VE", plans, chemin, id);
  EXPECT_EQ(id, 12);
  EXPECT_EQ(chemin, "Ventes");
  // The node is refused but the path is still filled in. A caller must judge by the identifier,
  // not by an empty path.
  KELFact::PlanClassementAutorise("VE", {40, 7}, chemin, id);
  EXPECT_EQ(id, -1);
  EXPECT_EQ(chemin, "Ventes");
  KELFact::PlanClassementAutorise("OD", plans, chemin, id);
  EXPECT_EQ(id, -1);
  EXPECT_THROW(KELFact::PlanClassementAutorise("ZZ", plans, chemin, id), EGestion);
  ged->Connecte = false;
  EXPECT_TRUE(KELFact::PlansClassementAutorises().empty());
}

TEST_F(KELFactDossier, NumerosDImmobilisations) {
  // Numbers are worked out from the rows of IMMOBILISATIONS, so that database has to be open
  // first.
  ASSERT_TRUE(DataModuleBDDImmo().OuvrirDossier(false));
  const double date = EncodeDate(2026, 3, 15);
  // C6 stands for the year 2026, 03 for the month and 00 for the order, which starts at zero when
  // the month has no asset.
  EXPECT_EQ(KELImmo::GenererNumeroImmobilisationParDate(date), "C60300");
  const struct {
    const char* Existant;
    const char* Suivant;
  } cas[] = {{"C60300", "C60301"}, {"C60399", "C603A0"}, {"C603A9", "C603AA"}, {"C603AZ", "C603B0"}};
  // The rows pile up, and each one inserted becomes the highest of the month. The order goes on in
  // letters after the digits: 99 is followed by A0, A9 by AA, and AZ by B0.
  for (const auto& c : cas) {
    Sql(Format("INSERT INTO IMMOBILISATIONS (IM_NUM) VALUES (\"%s\")", c.Existant), "DB_D_IMMO");
    EXPECT_EQ(KELImmo::GenererNumeroImmobilisationParDate(date), c.Suivant) << c.Existant;
  }
  // Another month starts again.
  EXPECT_EQ(KELImmo::GenererNumeroImmobilisationParDate(EncodeDate(2026, 4, 1)), "C60400");
  // ZZ is the last order of two characters. The numbering then stops with a message followed by
  // EAbort, instead of running into another month's numbers.
  Sql("INSERT INTO IMMOBILISATIONS (IM_NUM) VALUES (\"C603ZZ\")", "DB_D_IMMO");
  EXPECT_THROW(KELImmo::GenererNumeroImmobilisationParDate(date), EAbort);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "Impossible de numéroter automatiquement une immobilisation au dessus de \"C603ZZ\"!\r\n"
                         "Le numéro d'ordre maximum \"ZZ\" est atteint pour le mois 03 de l'année C6 !");
  DataModuleBDDImmo().FermerDossier();
}

TEST_F(KELFactDossier, ImmobilisationEnregistree) {
  ASSERT_TRUE(DataModuleBDDImmo().OuvrirDossier(false));
  TEnregImmoKELFact im;
  im.ImmNum = "C60300";
  im.ImmCompte = "218300";
  im.ImmLibelle = "Ordinateur";
  im.ImmFournisseur = "Dupont SA";
  im.DateImmo = EncodeDate(2026, 3, 15);
  im.ImmVal = im.ImmEcoBase = im.ImmFisBase = Currency::DepuisEntier(1500);
  im.ImmEcoMode = "L";
  im.ImmEcoDuree = Currency::DepuisEntier(3);
  im.ImmEcoTaux = Currency::DepuisDouble(33.33);
  im.ImmFisMode = "N";
  im.ImmDaaid = 812;
  // Sorted by number, so the comparison does not depend on the order in which the rows were
  // stored.
  const std::string lignes = "SELECT IM_NUM, IM_STRUCT, IM_NPCI, IM_FOUR, IM_ECO_MODE, IM_FIS_MODE, IM_STATUT, IM_DAA_ID "
                             "FROM IMMOBILISATIONS ORDER BY IM_NUM";
  // The setting off (empty, then "N"): nothing is recorded.
  KELImmo::EnregistrerImmobilisationKELFact(im);
  Sql("UPDATE PARAMETRE_COMPTA SET PAR_NIVO_GENAUTO_IMMO = \"N\"");
  EXPECT_FALSE(KELImmo::GenerationAutomatique());
  KELImmo::EnregistrerImmobilisationKELFact(im);
  // One count covers both attempts made while the setting was off.
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM IMMOBILISATIONS", "DB_D_IMMO"), std::vector<std::string>{"0"});

  Sql("UPDATE PARAMETRE_COMPTA SET PAR_NIVO_GENAUTO_IMMO = \"O\"");
  EXPECT_TRUE(KELImmo::GenerationAutomatique());
  KELImmo::EnregistrerImmobilisationKELFact(im);
  // Neither plan complete (straight-line without duration, fiscal straight-line), or no number: nothing.
  TEnregImmoKELFact incomplet = im;
  incomplet.ImmNum = "C60301";
  incomplet.ImmEcoDuree = Currency();
  // Straight-line on the fiscal side does not count even with duration and rate filled in; below,
  // the same figures with mode D are enough.
  incomplet.ImmFisMode = "L";
  incomplet.ImmFisDuree = Currency::DepuisEntier(3);
  incomplet.ImmFisTaux = Currency::DepuisDouble(33.33);
  KELImmo::EnregistrerImmobilisationKELFact(incomplet);
  TEnregImmoKELFact sansNumero = im;
  // A copy of the complete record, so the missing number is the one reason to refuse it.
  sansNumero.ImmNum.clear();
  KELImmo::EnregistrerImmobilisationKELFact(sansNumero);
  // A fiscal plan alone complete is enough.
  TEnregImmoKELFact fiscal = incomplet;
  fiscal.ImmNum = "C60302";
  fiscal.ImmFisMode = "D";
  KELImmo::EnregistrerImmobilisationKELFact(fiscal);
  EXPECT_EQ(Lignes(lignes, "DB_D_IMMO"),
            (std::vector<std::string>{"C60300|C60300|218300|Dupont SA|L|N|1|812", "C60302|C60302|218300|Dupont SA|L|D|1|812"}));
  DataModuleBDDImmo().FermerDossier();
}

// A1 and A2 are both known, but just A1 has the service, which separates "unknown" from "known
// without it".
class TConnexionNivo : public test::TConnexionFausse {
public:
  bool isDossierExiste(const std::string& Code) override { return Code == "A1" || Code == "A2"; }
  bool IsNivo(const std::string& Code) override { return Code == "A1"; }
};

TEST_F(KELFactDossier, ServiceDAvancementDuDossier) {
  test::TComposantQuibTest quib;
  auto connexion = std::make_shared<TConnexionNivo>();
  quib.Servir(&test::TFabriqueQuibTest::Connexion, std::shared_ptr<KELQuibClientCOM::KELConnexion>(connexion));
  TDataModuleBDDCommun& commun = DataModuleBDDCommun();
  // The server stays the same throughout, so each answer depends on the firm's flag, the dossier
  // code or the connection.
  ParametrageCommun().QuibClientSQLServeur = "quib.local";
  commun.EnregCabinet().CAB_QUIB_CLIENT = 'N';
  commun.EnregDossier().ADR_CODE = "A1";
  EXPECT_FALSE(KELFact::NivoActifPourDossier());  // the firm does not work with the component
  commun.EnregCabinet().CAB_QUIB_CLIENT = 'O';
  EXPECT_TRUE(KELFact::NivoActifPourDossier());
  commun.EnregDossier().ADR_CODE = "A2";  // known, without the service
  EXPECT_FALSE(KELFact::NivoActifPourDossier());
  commun.EnregDossier().ADR_CODE = "A3";  // unknown there
  EXPECT_FALSE(KELFact::NivoActifPourDossier());
  commun.EnregDossier().ADR_CODE = "A1";
  // A refused connection answers false, as if the service were off, and no exception reaches the
  // caller.
  connexion->ConnexionAcceptee = false;
  EXPECT_FALSE(KELFact::NivoActifPourDossier());
}

}  // namespace
}  // namespace kel
