// The simple entry on a real dossier, on each store of the program: the model's tables and dates read from the
// dossier, a purchase or sales entry posted and read back from the base (its refusals leaving the journal and
// the third party untouched), a bank slip merged into the month's entry with its grouped counterpart, and the
// slip read back from the store with a label holding the text form's separators.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "data/memtable/MemTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "entries/windows/ControleurSaisieSimple.h"
#include "entries/windows/GestionGenerationEcritureSimple.h"
#include "entries/windows/ModeleSaisieSimpleJET.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"

namespace kel {
namespace {

// Drives the simple-entry model and its controller against an open dossier and checks the outcome
// in the base itself. The fixture seeds journals, accounts and VAT codes with raw SQL, refreshes
// the shared tables, then builds the model, in that order. Some tests post through the fixture's
// own model; others go through the controller, which works on the static current model set by
// ModeleCourant. Results are then read with SELECTs whose rows come back as text with columns
// joined by "|". Amounts are written as plain doubles and turned into Currency here.
Currency Mt(double v) { return Currency::DepuisDouble(v); }

// Holds two separate routes to a model: Modele belongs to the fixture and is built in SetUp, while
// Controleur acts on the static current model. A journal chosen on one is not thereby chosen on
// the other, so a test should stay on one route.
class SaisieSimpleMagasin : public TDossierOuvertMagasinTest {
protected:
  // Writes straight to the dossier base, behind the back of tables already loaded. After changing
  // a row that a model has read, refresh or rebuild the table before expecting the new value.
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  // Each row is one string, for example "F001|0|110"; a column that was never filled reads as an
  // empty string.
  static std::vector<std::string> Lignes(const std::string& Requete) { return LignesRequete(Requete); }

  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    // Returning here does not stop the test body from running, which is why each test opens with
    // its own ASSERT_TRUE(Ouvert()). Without a dossier, Modele stays null.
    if (!Ouvert()) return;
    // The last piece FA0099 is the base for the next number, FA0100, used throughout the purchase
    // tests.
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE, JNL_DER_PIECE) VALUES ('AC', 'Achats', 1, 'P', "
        "'FA0099')");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES ('VE', 'Ventes', 2, 'P')");
    // The bank journal posts its counterpart to 512000, grouped ('G'), and its label has
    // placeholders filled from the slip's month: March 2024 gives "Banque 03/2024".
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE, JNL_CF0, JNL_CONTR_AUTO, JNL_LIB_CONTR) VALUES "
        "('BQ', 'Banque', 3, 'B', '512000', 'G', 'Banque [MOIS]/[ANNEE]')");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE, JNL_DATE_BLOQ) VALUES ('VX', 'Ventes closes', 2, "
        "'P', '2027-01-31 00:00:00')");
    // Several accounts exist for one case only: 445799 is forbidden for entry and disqualifies the
    // VAT code BLQ, and FNOUVEAU occupies the code that the typed name "Nouveau" leads to.
    // Changing a label or a category here can break a test far below.
    struct { const char* Code; const char* Categ; const char* Lib; bool Interdit; } comptes[] = {
        {"F001", "F", "Fournisseur Un", false}, {"C001", "C", "Client Un", false},
        {"606100", "G", "Fournitures", false}, {"606200", "G", "Petit matériel", false},
        {"765000", "G", "Escomptes obtenus", false}, {"706000", "G", "Ventes", false},
        {"445660", "G", "TVA déductible", false}, {"445710", "G", "TVA collectée", false},
        {"445799", "G", "TVA bloquée", true}, {"512000", "G", "Banque", false},
        {"607000", "G", "Achats intracommunautaires", false}, {"FNOUVEAU", "F", "Autre fournisseur", false}};
    for (const auto& c : comptes)
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_CATEG, CPT_LIB, CPT_INTERDIT_SAISIE, CPT_COL) VALUES ('%s', '%s', "
                 "'%s', %s, FALSE)",
                 c.Code, c.Categ, c.Lib, c.Interdit ? "TRUE" : "FALSE"));
    // 606200 gets no default VAT code, so a line on it has VAT only when the test passes the code
    // itself.
    Sql("UPDATE COMPTE SET TVA_CODE = 'T20' WHERE CPT_CODE IN ('606100', '607000', '706000')");
    Sql("UPDATE COMPTE SET CPT_INTRA_COMM = TRUE WHERE CPT_CODE = '607000'");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_LIB, TVA_TAUX, TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE) VALUES ('T20', 'TVA 20', "
        "20, '445660', '445710')");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_LIB, TVA_TAUX, TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE) VALUES ('BLQ', 'Bloquée', "
        "20, '445660', '445799')");
    // No account named ONI is seeded: the code must be offered because both its accounts hold that
    // word, not because they are found in COMPTE.
    Sql("INSERT INTO TVA (TVA_CODE, TVA_LIB, TVA_TAUX, TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE) VALUES ('ONI', 'Oni', 0, "
        "'ONI', 'ONI')");
    TDataModuleBDDCompta& compta = DataModuleBDDCompta();
    // The seeds went in through raw SQL, so the shared tables are read again before the model
    // loads its data from them.
    KELBdd::RafraichirTables({compta.TableCOMPTE(), compta.TableJOURNAL(), compta.TableTVA()});
    Modele = std::make_unique<TModeleSaisieSimpleJET>();
    Modele->RecupererDonnees();
  }
  // The current model is static and would outlive this test, so it is dropped here along with the
  // fixture's own; the next test then starts without a model left from another dossier.
  void TearDown() override {
    Modele.reset();
    TModeleSaisieSimple::DefinirModeleEnCours(nullptr);
  }
  // The dossier model made current, as the window makes it, with the journal chosen.
  TModeleSaisieSimple& ModeleCourant(const std::string& Journal) {
    // The model must be in place before the controller chooses the journal, since that choice is
    // made on the current model.
    TModeleSaisieSimple::DefinirModeleEnCours([] { return std::make_unique<TModeleSaisieSimpleJET>(); });
    Controleur.DefinirJournalEnCours(Journal);
    return TModeleSaisieSimple::ModeleEnCours();
  }
  TControleurSaisieSimple Controleur;
  std::vector<std::string> Notes;

  // The date and piece are fixed: 14 March 2024 and FA0100, the number after the seeded FA0099.
  // Expected journal values such as "FA0100|2024|3" come from here.
  static std::unique_ptr<TEcritureAchatVente> Ecriture(const std::string& Jnl, const std::string& Tiers, bool Facture) {
    auto e = std::make_unique<TEcritureAchatVente>();
    e->CodeJournal = Jnl;
    e->DateEcriture = EncodeDate(2024, 3, 14);
    e->CptCodeTiers = Tiers;
    e->CodePiece = "FA0100";
    e->EstFacture = Facture;
    return e;
  }
  // The VAT amount is stored as given, not computed from the rate, so a test can build pairs that
  // do not agree, such as HT 0 with VAT 5.
  static void Ligne(TEcritureAchatVente& E, const std::string& Cpt, const std::string& Tva, double Ht, double Tv) {
    auto l = std::make_unique<TLigneEcritureAchatVente>();
    l->CodeCpt = Cpt;
    l->LibLigne = "Ligne " + Cpt;
    l->CodeTVA = Tva;
    l->MontantHT = Mt(Ht);
    l->MontantTVA = Mt(Tv);
    E.AjouterLigne(std::move(l));
  }
  // Account, debit and credit of the posted lines of the journal's last entry, in their order.
  static std::vector<std::string> LignesPostees(const std::string& Jnl) {
    // The query filters on the journal alone, so the expected lists hold as long as a test posts a
    // single entry to that journal.
    return Lignes("SELECT L.CPT_CODE, L.LE_DEB_ORG, L.LE_CRE_ORG FROM LIGNE_ECRITURE L, ECRITURE E WHERE L.ECR_CODE = "
                  "E.ECR_CODE AND E.JNL_CODE = '" + Jnl + "' ORDER BY L.LE_ORDRE");
  }

  std::unique_ptr<TModeleSaisieSimpleJET> Modele;
};

TEST_P(SaisieSimpleMagasin, TablesEtDatesDuDossier) {
  ASSERT_TRUE(Ouvert());
  TModeleSaisieSimpleJET& m = *Modele;
  EXPECT_FALSE(m.TableJournal()->Locate("jnl_code", {Variant("VX")}, 0));  // blocked after the end of N+1
  EXPECT_TRUE(m.TableComptesHT()->Locate("cpt_code", {Variant("606100")}, 0));
  // 512000 exists as a general account, yet it is kept out of the accounts offered for HT lines.
  EXPECT_FALSE(m.TableComptesHT()->Locate("cpt_code", {Variant("512000")}, 0));
  // A VAT code whose collected account is forbidden is not offered, unless both accounts are "ONI".
  EXPECT_TRUE(m.TableTVA()->Locate("tva_code", {Variant("T20")}, 0));
  EXPECT_FALSE(m.TableTVA()->Locate("tva_code", {Variant("BLQ")}, 0));
  EXPECT_TRUE(m.TableTVA()->Locate("tva_code", {Variant("ONI")}, 0));
  EXPECT_EQ(m.RecupererTauxTVA("T20"), Mt(20));

  ASSERT_TRUE(m.DefinirJournalEnCours("AC"));
  // The increment keeps the width of the number: FA0099 gives FA0100.
  EXPECT_EQ(m.RecupererPieceSuivante(), "FA0100");
  // No last period, no blocking date: the exercise start.
  EXPECT_EQ(DateToStr(m.DateDerniereEcritureSurJournal()), "01/01/2024");
  Sql("UPDATE JOURNAL SET JNL_DER_ANNEE = 2024, JNL_DER_MOIS = 2, JNL_DATE_BLOQ = '2024-03-15 00:00:00' WHERE "
      "JNL_CODE = 'AC'");
  // The UPDATE bypassed the model, so its journal table is rebuilt and the journal chosen again
  // before the date is asked for.
  m.CreerTableJournal();
  m.DefinirJournalEnCours("AC");
  // The blocking date prevails over the last period: blocked to 15 March, with February as last
  // month, the date proposed is the day after the block, 16 March.
  EXPECT_EQ(DateToStr(m.DateDerniereEcritureSurJournal()), "16/03/2024");
  // "-1~" is the text of a slip that does not exist: code -1 and no line. Callers get this text
  // rather than an exception.
  EXPECT_EQ(m.RecupererLignesEcritureTreso(-1), "-1~");
  EXPECT_EQ(m.RecupererEcritureTreso("BQ", 2024, 3), "-1~");
}

TEST_P(SaisieSimpleMagasin, AchatPosteEtRelu) {
  ASSERT_TRUE(Ouvert());
  auto e = Ecriture("AC", "F001", true);
  Ligne(*e, "606100", "T20", 100, 20);
  // A negative HT amount changes side instead of being posted with a minus sign: -10 on a purchase
  // becomes a credit of 10.
  Ligne(*e, "765000", "", -10, 0);
  EXPECT_EQ(Modele->ValiderEcritureAV(*e), "");
  // The third party comes first, then the HT lines in entry order, then VAT. F001 is credited 100
  // + 20 - 10 = 110, so debits and credits both total 120.
  EXPECT_EQ(LignesPostees("AC"),
            (std::vector<std::string>{"F001|0|110", "606100|100|0", "765000|0|10", "445660|20|0"}));
  const std::vector<std::string> ecr = Lignes("SELECT ECR_CODE FROM ECRITURE WHERE JNL_CODE = 'AC'");
  ASSERT_EQ(ecr.size(), 1u);
  // Posting also records the entry's code on the supplier's account, the link that lets a later
  // entry be proposed from it.
  EXPECT_EQ(Lignes("SELECT CPT_DER_ECR FROM COMPTE WHERE CPT_CODE = 'F001'"), std::vector<std::string>{ecr[0]});
  EXPECT_EQ(Lignes("SELECT JNL_DER_PIECE, JNL_DER_ANNEE, JNL_DER_MOIS FROM JOURNAL WHERE JNL_CODE = 'AC'"),
            std::vector<std::string>{"FA0100|2024|3"});
  // The next entry of that supplier is proposed from this one: its HT lines, VAT lines left out.
  Modele->CreerTableComptesTiers();
  Modele->DefinirJournalEnCours("AC");
  // RecupererDerniereEcritureAV takes no argument: it relies on the journal chosen and the
  // supplier row found by the calls just before it.
  Modele->ChercherCompte(*Modele->TableComptesTiers(), "F001");
  std::unique_ptr<TMemTable> derniere = Modele->RecupererDerniereEcritureAV();
  std::string comptes;
  for (derniere->First(); !derniere->Eof(); derniere->Next()) comptes += derniere->FieldByName("cpt_code").AsString() + " ";
  EXPECT_EQ(comptes, "606100 765000 ");
}

TEST_P(SaisieSimpleMagasin, VenteAvoirEtUneLigneDeTVAParCode) {
  ASSERT_TRUE(Ouvert());
  // Not an invoice, hence a credit note: the usual sides of a sale are swapped, with the customer
  // credited 60 and the sales and collected VAT accounts debited 50 and 10.
  auto e = Ecriture("VE", "C001", false);
  Ligne(*e, "706000", "T20", 50, 10);
  EXPECT_EQ(Modele->ValiderEcritureAV(*e), "");
  EXPECT_EQ(LignesPostees("VE"), (std::vector<std::string>{"C001|0|60", "706000|50|0", "445710|10|0"}));

  auto a = Ecriture("AC", "F001", true);
  Ligne(*a, "606100", "T20", 100, 20);
  Ligne(*a, "606200", "T20", 50, 10);
  Ligne(*a, "606200", "T20", 0, 5);  // HT 0: nothing posted for it, its VAT neither
  EXPECT_EQ(Modele->ValiderEcritureAV(*a), "");
  // VAT lines are merged by code: 20 + 10 gives a single line of 30, and the supplier owes 100 +
  // 50 + 30 = 180. The 5 of VAT on the zero HT line enters neither figure.
  EXPECT_EQ(LignesPostees("AC"),
            (std::vector<std::string>{"F001|0|180", "606100|100|0", "606200|50|0", "445660|30|0"}));
}

TEST_P(SaisieSimpleMagasin, EcrituresRefuseesSansRienEcrire) {
  ASSERT_TRUE(Ouvert());
  struct TCas {
    const char* Nom;
    std::vector<std::pair<double, double>> Lignes;
    const char* Erreur;
  };
  // VAT alone does not make an entry valid: HT 0 with VAT 20 counts as a zero balance. In the last
  // case HT 100 and VAT -100 cancel, leaving nothing for the third party.
  const TCas cas[] = {{"sans ligne", {}, "Aucune ligne valide!"},
                      {"HT nul", {{0, 20}}, "L'écriture a un solde nul!"},
                      {"HT et TVA qui s'annulent", {{100, -100}}, "L'écriture a un solde nul!"}};
  for (const auto& c : cas) {
    auto e = Ecriture("AC", "F001", true);
    for (const auto& [ht, tva] : c.Lignes) Ligne(*e, "606100", "T20", ht, tva);
    EXPECT_EQ(Modele->ValiderEcritureAV(*e), c.Erreur) << c.Nom;
  }
  // The three refusals run against the same base, so a single stray write by any of them shows in
  // the checks from here on.
  EXPECT_TRUE(Lignes("SELECT ECR_CODE FROM ECRITURE WHERE JNL_CODE = 'AC'").empty());
  EXPECT_EQ(Lignes("SELECT JNL_DER_PIECE FROM JOURNAL WHERE JNL_CODE = 'AC'"), std::vector<std::string>{"FA0099"});
  EXPECT_EQ(Lignes("SELECT CPT_DER_ECR FROM COMPTE WHERE CPT_CODE = 'F001'"), std::vector<std::string>{""});
}

TEST_P(SaisieSimpleMagasin, BordereauBanqueContrepartieGroupee) {
  ASSERT_TRUE(Ouvert());
  TEcritureTresorerie b;
  b.CodeJournal = "BQ";
  // The slip's date stands for its month; the day of each movement is carried by the line's Jour.
  b.DateEcriture = EncodeDate(2024, 3, 1);
  // Adds a line without a number, leaving the slip to assign one. The state etAjout marks it as
  // new, to be inserted at validation.
  const auto ajout = [&](int Jour, const std::string& Cpt, const std::string& Lib, double D, double C) {
    auto l = std::make_unique<TLigneEcritureTresorerie>();
    l->Jour = Jour;
    l->Piece = "P" + std::to_string(Jour);
    l->CodeCpt = Cpt;
    l->CptLib = Lib;
    l->Debit = Mt(D);
    l->Credit = Mt(C);
    l->EtatLigne = etAjout;
    b.AjouterLigne(std::move(l));
  };
  // The labels contain "#", "<" and "~", which the text form uses as separators, so the reading
  // further down shows that they survive.
  ajout(3, "F001", "Facture #12 <b>", 30, 0);
  ajout(12, "C001", "Règlement ~client", 0, 100);
  std::string resultat = "inchangé";
  Modele->ValiderEcritureTresorerie(b, resultat);
  // Debits and credits are grouped separately, not netted: the 100 of credits gives a debit of 100
  // on 512000 and the 30 of debits a credit of 30. Both counterparts take the slip's greatest day,
  // 12.
  EXPECT_EQ(Lignes("SELECT L.CPT_CODE, L.LE_JOUR, L.LE_DEB_ORG, L.LE_CRE_ORG, L.LE_LIB FROM LIGNE_ECRITURE L, ECRITURE "
                   "E WHERE L.ECR_CODE = E.ECR_CODE AND E.JNL_CODE = 'BQ' ORDER BY L.LE_ORDRE"),
            (std::vector<std::string>{"F001|3|30|0|Facture #12 <b>", "C001|12|0|100|Règlement ~client",
                                      "512000|12|100|0|Banque 03/2024", "512000|12|0|30|Banque 03/2024"}));
  // The journal's last piece is P3, although the line of day 12 carries P12.
  EXPECT_EQ(Lignes("SELECT JNL_DER_PIECE FROM JOURNAL WHERE JNL_CODE = 'BQ'"), std::vector<std::string>{"P3"});
  // The balance is the one before the month asked for: April sees March's 100 - 30 = 70, while
  // March itself starts from 0.
  EXPECT_EQ(Modele->RecupererSoldeJournal("BQ", 2024, 4), Mt(70));
  EXPECT_EQ(Modele->RecupererSoldeJournal("BQ", 2024, 3), Mt(0));

  // Read back from the store: the counterparts left out, the labels whole.
  const int32_t code = TModeleSaisieSimpleJET::DernierEcrCode("BQ", 2024, 3);
  ASSERT_GT(code, 0);
  // Each code in the list is followed by "#", the last one included.
  EXPECT_EQ(Modele->RecupererListeEcrCodeTreso("BQ", 2024, 3), std::to_string(code) + "#");
  TEcritureTresorerie relu;
  // The text gives the entry's code and lines but neither journal nor month, so the caller sets
  // both, and the later validation needs them.
  relu.CodeJournal = "BQ";
  relu.DateEcriture = EncodeDate(2024, 3, 1);
  LireTexteBordereauTreso(Modele->RecupererEcritureTreso("BQ", 2024, 3), relu);
  EXPECT_EQ(relu.EcrCode, code);
  ASSERT_EQ(relu.Lignes().size(), 2u);
  // The slip hands out lines by their base type; the cast is valid because the slip reader creates
  // treasury lines only.
  auto& l0 = static_cast<TLigneEcritureTresorerie&>(*relu.Lignes()[0]);
  auto& l1 = static_cast<TLigneEcritureTresorerie&>(*relu.Lignes()[1]);
  EXPECT_EQ(l0.CptLib, "Facture #12 <b>");
  EXPECT_EQ(l0.Piece, "P3");
  EXPECT_EQ(l0.Debit, Mt(30));
  EXPECT_EQ(l1.CptLib, "Règlement ~client");
  // Lines read from the store start as etNormal, which tells them apart from lines added, changed
  // or marked for deletion since.
  EXPECT_EQ(l1.EtatLigne, etNormal);

  // A change and a deletion stored in the same entry, the counterpart rebuilt; the labels stay whole.
  l0.Debit = Mt(45);
  // Writing to Debit directly does not touch the state, so the test marks the change itself, as it
  // does the deletion below.
  l0.EtatLigne = etModif;
  l1.EtatLigne = etSuppr;
  Modele->ValiderEcritureTresorerie(relu, resultat);
  // With the credit line gone, only the debit of 45 is left to balance, so one counterpart remains
  // instead of two.
  EXPECT_EQ(Lignes("SELECT L.CPT_CODE, L.LE_DEB_ORG, L.LE_CRE_ORG, L.LE_LIB FROM LIGNE_ECRITURE L, ECRITURE E WHERE "
                   "L.ECR_CODE = E.ECR_CODE AND E.JNL_CODE = 'BQ' ORDER BY L.LE_ORDRE"),
            (std::vector<std::string>{"F001|45|0|Facture #12 <b>", "512000|0|45|Banque 03/2024"}));
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE WHERE JNL_CODE = 'BQ'"), std::vector<std::string>{"1"});
  // No line added: the journal keeps its last piece.
  EXPECT_EQ(Lignes("SELECT JNL_DER_PIECE FROM JOURNAL WHERE JNL_CODE = 'BQ'"), std::vector<std::string>{"P3"});
  // Nothing changed: nothing done.
  TEcritureTresorerie vide;
  // A non-empty value is placed first so that the check proves the call clears the result even
  // when there is nothing to store.
  resultat = "x";
  Modele->ValiderEcritureTresorerie(vide, resultat);
  EXPECT_EQ(resultat, "");
}

TEST_P(SaisieSimpleMagasin, FactureAchatDUnNouveauFournisseur) {
  ASSERT_TRUE(Ouvert());
  // The purchase journal follows the dossier's setting ("D"), kept in the dossier database's own settings row.
  Sql("INSERT INTO PARAMETRE (PAR_GESTION_TVA) VALUES (TRUE)");
  // The setting inserted above is already in the base when the current model is installed.
  TModeleSaisieSimple& m = ModeleCourant("AC");
  int notes = 0;
  Controleur.InitialiserEcritureAchatVente(EncodeDate(2024, 3, 14), 0, "FA0100", "Café de l'Océan", "", true,
                                           [&](TCommandeEcritureAchatVente, TLigneEcritureAchatVente*) { ++notes; });
  // The code is the letter F followed by the name in capitals, with accents removed and spaces and
  // apostrophes turned into underscores, cut to 13 characters in all. The account keeps the typed
  // name as its label.
  EXPECT_EQ(m.EcritureAV()->CptCodeTiers, "FCAFE_DE_L_OC");
  EXPECT_EQ(Lignes("SELECT CPT_LIB, CPT_CATEG FROM COMPTE WHERE CPT_CODE = 'FCAFE_DE_L_OC'"),
            std::vector<std::string>{"Café de l'Océan|F"});
  // Nothing stored yet to propose from: a line on the reference account (none here), left empty.
  Controleur.ChargerEcritureAV();
  ASSERT_EQ(m.EcritureAV()->Lignes().size(), 1u);
  // The account brings its VAT code, the HT amount its VAT.
  Controleur.DefinirCptCode(0, "606100");
  // The account has to be set before the amount, because its VAT code supplies the rate: 100 at 20
  // % gives 20.
  Controleur.DefinirMontantHT(0, Mt(100));
  EXPECT_EQ(m.EcritureAV()->RecupererLigne(0).CodeTVA, "T20");
  EXPECT_EQ(m.EcritureAV()->RecupererLigne(0).MontantTVA, Mt(20));
  // An intra-community account carries no VAT amount.
  TLigneEcritureAchatVente* intra = Controleur.AjouterLigneAV();
  // 607000 also carries T20, so the zero VAT expected below comes from its intra-community flag,
  // not from a missing code.
  Controleur.DefinirCptCode(intra->NumLigne, "607000");
  Controleur.DefinirMontantHT(intra->NumLigne, Mt(40));
  EXPECT_EQ(intra->MontantTVA, Mt(0));
  // An amount on a line without account is kept, then the VAT cannot be computed.
  TLigneEcritureAchatVente* sans = Controleur.AjouterLigneAV();
  try {
    Controleur.DefinirMontantHT(sans->NumLigne, Mt(5));
    ADD_FAILURE();
  } catch (const ECompteInvalide& e) {
    EXPECT_EQ(e.Message(), "Compte non renseigné !");
  }
  // The amount was written before the exception was thrown; a caller that catches it still has a
  // line holding 5.
  EXPECT_EQ(sans->MontantHT, Mt(5));
  // The incomplete line is removed so that only the two lines with an account reach validation.
  Controleur.SupprimerLigneAV(sans->NumLigne);
  std::string resultat;
  Controleur.ValiderEcriture(resultat);
  EXPECT_EQ(resultat, "");
  // An empty result means success, and success releases the entry; a refusal keeps it, as the mask
  // test shows.
  EXPECT_EQ(m.Ecriture(), nullptr);
  EXPECT_GT(notes, 5);
  // The supplier is credited 100 + 40 + 20 = 160; the intra-community line adds its HT but no VAT.
  EXPECT_EQ(LignesPostees("AC"), (std::vector<std::string>{"FCAFE_DE_L_OC|0|160", "606100|100|0", "607000|40|0",
                                                           "445660|20|0"}));
  // The journal rows were read again: the next piece follows the one posted.
  EXPECT_EQ(m.RecupererPieceSuivante(), "FA0101");

  // A name whose code exists already under another label is refused with the typed name.
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM COMPTE WHERE CPT_CODE = 'FNOUVEAU'"), std::vector<std::string>{"1"});
  try {
    // "Nouveau" leads to FNOUVEAU, whose label is "Autre fournisseur", so the existing account is
    // neither reused nor renamed.
    Controleur.InitialiserEcritureAchatVente(EncodeDate(2024, 3, 14), 0, "FA0101", "Nouveau", "", true, {});
    ADD_FAILURE();
  } catch (const ECompteInvalide& e) {
    EXPECT_EQ(e.Message(), "Impossible de créer le compte \"Nouveau\" !");
  }
  EXPECT_EQ(m.Ecriture(), nullptr);
}

TEST_P(SaisieSimpleMagasin, MasqueDuFournisseurEtRefus) {
  ASSERT_TRUE(Ouvert());
  Sql("INSERT INTO ECRITURE_TYPE (ET_CODE, ET_LIB, ET_MASQUE_SAISIE) VALUES ('#00001', 'Masque F001', TRUE)");
  // HT 100 and VAT 19 deliberately disagree at a rate of 20 %, which reveals the amount that takes
  // precedence.
  Sql("INSERT INTO LIGNE_TYPE (ET_CODE, LT_ORDRE, LT_CPT, LT_TVA_CODE, LT_MONTANT, LT_TVA_MONTANT, LT_LIB) VALUES "
      "('#00001', 1, '606100', 'T20', '100', 19, 'Fournitures')");
  // 999999 is absent from COMPTE and exercises the dropping of a mask line.
  Sql("INSERT INTO LIGNE_TYPE (ET_CODE, LT_ORDRE, LT_CPT, LT_TVA_CODE, LT_MONTANT, LT_TVA_MONTANT, LT_LIB) VALUES "
      "('#00001', 2, '999999', '', '5', 0, 'Compte absent')");
  Sql("UPDATE COMPTE SET CPT_ECR_TYPE = '#00001' WHERE CPT_CODE = 'F001'");
  // The mask link was written by SQL after SetUp loaded the accounts, so COMPTE is refreshed
  // before the current model is installed.
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  TModeleSaisieSimple& m = ModeleCourant("AC");
  EXPECT_EQ(m.RecupererLibelleMasqueSaisie("Fournisseur Un"), "Masque F001");
  std::vector<TCommandeEcritureAchatVente> commandes;
  Controleur.InitialiserEcritureAchatVente(EncodeDate(2024, 3, 14), 0, "FA0100", "F001", "", true,
                                           [&](TCommandeEcritureAchatVente c, TLigneEcritureAchatVente*) {
                                             commandes.push_back(c);
                                           });
  Controleur.ChargerEcritureAV();
  // The mask's VAT wins and the HT follows from it; the line on a missing account is dropped.
  ASSERT_EQ(m.EcritureAV()->Lignes().size(), 1u);
  const TLigneEcritureAchatVente& l = m.EcritureAV()->RecupererLigne(0);
  EXPECT_EQ(l.MontantTVA, Mt(19));
  // The HT is worked back from the VAT: 19 / 0.20 = 95, replacing the mask's 100.
  EXPECT_EQ(l.MontantHT, Mt(95));
  // ceAVEcrAjoutee is the last notification of the loading, sent after those for the individual
  // lines. The dropped line is also announced as a deletion, which a listener must expect.
  EXPECT_EQ(commandes.back(), ceAVEcrAjoutee);
  EXPECT_NE(std::find(commandes.begin(), commandes.end(), ceAVSuppressionLigne), commandes.end());

  // Refusals keep the entry; nothing stored, the journal and the supplier untouched.
  Controleur.DefinirMontantHT(0, Mt(0));
  std::string resultat;
  Controleur.ValiderEcriture(resultat);
  EXPECT_EQ(resultat, "L'écriture a un solde nul!");
  Controleur.SupprimerLigneAV(0);
  // An entry with no line at all gets its own message, distinct from the zero balance refused just
  // before.
  Controleur.ValiderEcriture(resultat);
  EXPECT_EQ(resultat, "Aucune ligne valide!");
  EXPECT_NE(m.Ecriture(), nullptr);
  EXPECT_TRUE(Lignes("SELECT ECR_CODE FROM ECRITURE").empty());
  EXPECT_EQ(Lignes("SELECT JNL_DER_PIECE FROM JOURNAL WHERE JNL_CODE = 'AC'"), std::vector<std::string>{"FA0099"});
  EXPECT_EQ(Lignes("SELECT CPT_DER_ECR FROM COMPTE WHERE CPT_CODE = 'F001'"), std::vector<std::string>{""});
  // Cancelling notifies the listener, then leaves no current entry.
  Controleur.AnnulerSaisie();
  EXPECT_EQ(commandes.back(), ceAVAnnulation);
  EXPECT_EQ(m.Ecriture(), nullptr);
}

TEST_P(SaisieSimpleMagasin, BanqueLigneParLigne) {
  ASSERT_TRUE(Ouvert());
  TModeleSaisieSimple& m = ModeleCourant("BQ");
  int rafraichissements = 0;
  Controleur.InitialiserEcritureTresorerie("BQ", EncodeDate(2024, 3, 1),
                                           [&](TCommandeEcritureTresorerie c, TLigneEcritureTresorerie*) {
                                             if (c == ceTresoRafraichissement) ++rafraichissements;
                                           });
  // -50,00 on a supplier is a credit of 50,00.
  Controleur.ModifierLigneTresorerie(-1, 5, "P5", "F001", Mt(-50));
  // The third party may be given by label: "Client Un" resolves to C001. The sign is read by kind
  // of account, since +80 on a customer is a credit just as -50 on a supplier is.
  Controleur.ModifierLigneTresorerie(-1, 9, "P9", "Client Un", Mt(80));
  // Each call with line number -1 adds a line, stores the slip at once and sends one refresh.
  EXPECT_EQ(rafraichissements, 2);
  EXPECT_EQ(Lignes("SELECT L.CPT_CODE, L.LE_DEB_ORG, L.LE_CRE_ORG FROM LIGNE_ECRITURE L, ECRITURE E WHERE L.ECR_CODE "
                   "= E.ECR_CODE AND E.JNL_CODE = 'BQ' AND L.CPT_CODE <> '512000' ORDER BY L.LE_ORDRE"),
            (std::vector<std::string>{"F001|0|50", "C001|0|80"}));
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE WHERE JNL_CODE = 'BQ'"), std::vector<std::string>{"1"});
  // A zero amount changes nothing.
  EXPECT_THROW(Controleur.ModifierLigneTresorerie(-1, 9, "P10", "C001", Mt(0)), EMontantTresoInvalide);
  // The slip holds the stored lines; one changed, one removed, stored at the next validation.
  TEcritureTresorerie& b = *m.EcritureTreso();
  ASSERT_EQ(b.Lignes().size(), 2u);
  // Lines are addressed by number, not by position, so both numbers are taken before the slip is
  // changed.
  const int32_t fournisseur = b.Lignes()[0]->NumLigne;
  const int32_t client = b.Lignes()[1]->NumLigne;
  // This deletion is stored by the next ModifierLigneTresorerie, which validates the whole slip.
  Controleur.SupprimerLigneTreso(client);
  Controleur.ModifierLigneTresorerie(fournisseur, 6, "P5", "F001", Mt(-60));
  EXPECT_EQ(Lignes("SELECT L.CPT_CODE, L.LE_JOUR, L.LE_DEB_ORG, L.LE_CRE_ORG FROM LIGNE_ECRITURE L, ECRITURE E WHERE "
                   "L.ECR_CODE = E.ECR_CODE AND E.JNL_CODE = 'BQ' ORDER BY L.LE_ORDRE"),
            (std::vector<std::string>{"F001|6|0|60", "512000|6|60|0"}));
  // The customer's line of day 9 has left the slip once its deletion was stored; a line merely
  // marked as deleted would still count.
  EXPECT_EQ(Controleur.PlusGrandJourBordereauTreso(), 6);
}

// A TEST_P suite runs only when instantiated; this line produces the runs, one set for each store.
KEL_INSTANCIER_MAGASINS(SaisieSimpleMagasin);

}  // namespace
}  // namespace kel
