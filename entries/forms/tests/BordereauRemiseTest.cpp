// The temporary cheque slip of a posted treasury entry on a real dossier (Jet files), and what its print reads:
// the slip's lines while it prints, the refusals, and the slip and its lines gone afterwards on every path.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "entries/forms/BordereauRemise.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"

namespace kel {
namespace {

// Seeds a treasury journal, a sales journal and two posted entries, then checks cheque slips from
// both ends: generated from an entry, or keyed by hand. For a generated slip, Generer stores the
// slip, hands its code to the Imprimer callback and removes it again, so the tests read the rows
// inside that callback and count what remains once Generer is done. Hand-keyed slips go through
// free functions, and their rows stay until deleted. The messages shown to the user land in
// Messages, which the fixture shares with its tests.
class BordereauRemise : public TDossierOuvertTest {
protected:
  BordereauRemise() {
    KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { Messages.push_back(m); });
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_CF0) VALUES ('BQ', 'Banque Populaire', 3, '512000')");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_CF0) VALUES ('VT', 'Ventes', 1, '')");
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES ('512000', 'Banque', FALSE)");
    // The two leading spaces are deliberate: the issuer on the slip must come out trimmed before
    // it is cut.
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES ('411001', '  Société Dupont et Fils Associés', FALSE)");
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES ('411002', 'Martin', FALSE)");
    // The bank line, three credits (one with a debit too), a customer debit that is no payment.
    Ecriture(1, "BQ", {{"512000", "Remise", "", 600, 0}, {"411001", "Chq 1 - Crédit Agricole - Agence Nord", "101", 0, 100},
                       {"411002", "Chq 2 - BNP", "102", 0, 200}, {"411002", "Chq 3 sans banque", "103", 5, 300},
                       {"411001", "Avoir - X", "104", 50, 0}});
    Ecriture(2, "VT", {{"411001", "Facture", "F1", 100, 0}});
  }
  // The redirection set by the constructor captures this, so it has to be dropped before the
  // fixture goes, or a later message would be pushed into a destroyed vector.
  ~BordereauRemise() override { KelMessageDlg::DefinirRedirectionMessages(nullptr); }

  // One line of a test entry. Debit and Credit may both be non-zero, as on piece 103 with 5 and
  // 300.
  struct TL {
    const char* Compte;
    const char* Libelle;
    const char* Piece;
    double Debit, Credit;
  };
  // Writes an entry of March 2024 and its lines by plain SQL. A line's code is Code * 10 + its
  // rank, so entry 1 gets 10 to 14; codes stay distinct between entries as long as none has more
  // than ten lines.
  static void Ecriture(int Code, const char* Jnl, const std::vector<TL>& Lignes) {
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON, JNL_CODE, ECR_EIC) VALUES (%d, 2024, 3, 'E', '%s', 0)", Code, Jnl));
    int ordre = 0;
    for (const TL& l : Lignes) {
      Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_PIECE, LE_LIB, LE_DEB_PIV, LE_CRE_PIV, "
                 "LE_DEB_ORG, LE_CRE_ORG) VALUES (%d, %d, %d, 15, '%s', '%s', '%s', %.2f, %.2f, %.2f, %.2f)",
                 Code * 10 + ordre, Code, ordre, l.Compte, l.Piece, l.Libelle, l.Debit, l.Credit, l.Debit, l.Credit));
      ++ordre;
    }
  }
  // A day counted from the start of the exercise, so the results do not depend on the day the
  // tests run.
  static TDateTime Aujourdhui() { return KELDateHeure::DatePlusNJour(DebutExercice(), 10); }
  // Adds the rows of both tables, so 0 proves that neither a slip nor an orphan line remains.
  static size_t NbBordereaux() { return Lignes("SELECT BOR_CODE FROM BORDEREAU").size() + Lignes("SELECT LB_CODE FROM LIGNE_BORDEREAU").size(); }

  std::vector<std::string> Messages;
};

// Three credit lines on the slip, the bank's and the debit left out; the issuer trimmed and cut to 20, the
// paying bank after the last "-"; the credited line with a debit listed and kept; nothing left afterwards.
TEST_F(BordereauRemise, EcritureDeTresorerieDonneSesCredits) {
  TGenerationRemiseCheque g;
  std::vector<std::string> stockees, erreurs;
  TEditionBordereauRemise edition;
  // Everything is read here because the slip exists only while Generer runs; the list of errors is
  // emptied as well by the time it returns.
  g.Imprimer = [&](int32_t Bor) {
    stockees = Lignes(Format("SELECT CPT_CODE, LB_TIREUR, LB_PAYEUR, LB_PIECE, LB_MONTANT FROM LIGNE_BORDEREAU WHERE BOR_CODE = %d "
                             "ORDER BY LB_CODE",
                             Bor));
    erreurs = g.Erreurs().Liste().Lignes();
    edition = LireEditionBordereauRemise(Bor);
  };
  EXPECT_EQ(g.Generer(1, Aujourdhui()), TGenerationRemiseCheque::TIssue::Imprime);
  ASSERT_EQ(stockees.size(), 3u);
  // "Société Dupont et Fi" is 20 characters, each é counting as one. The label "Chq 1 - Crédit
  // Agricole - Agence Nord" has two dashes and only the text after the second is kept.
  EXPECT_EQ(stockees[0], "411001|Société Dupont et Fi|Agence Nord|101|100");
  EXPECT_EQ(stockees[1], "411002|Martin|BNP|102|200");
  // The label of this line has no dash, so the paying bank is empty and the line is still taken.
  EXPECT_EQ(stockees[2], "411002|Martin||103|300");
  EXPECT_EQ(erreurs, std::vector<std::string>{"Il y a un débit dans la ligne d'écriture correspondante à la pièce \"103\""});
  EXPECT_EQ(edition.Type, "1");
  EXPECT_EQ(edition.Titre(), "Bordereau de remise de Chèques");
  // 100 + 200 + 300: the debit of 5 on piece 103 is reported but not deducted.
  EXPECT_EQ(edition.LigneMontant(), "Montant du bordereau ***600,00 Euros en ***3 Chèque(s)");
  EXPECT_EQ(edition.CompteBanque, "512000");
  // Missing bank details cost one message and do not stop the print.
  EXPECT_FALSE(edition.BanqueTrouvee);
  EXPECT_EQ(Messages, std::vector<std::string>{
                          "Pour avoir les références bancaires,\r\nveuillez renseigner un journal pour la banque \r\n(Fichier/Dossier/Banque) !"});
  EXPECT_EQ(NbBordereaux(), 0u);
  EXPECT_TRUE(g.Erreurs().Liste().EstVide());
  // A second run on the same journal is not blocked by the first one's slip.
  EXPECT_EQ(g.Generer(1, Aujourdhui()), TGenerationRemiseCheque::TIssue::Imprime);
}

TEST_F(BordereauRemise, Refus) {
  const struct {
    const char* Cas;
    int32_t Ecr;
    TDateTime Jour;
    TGenerationRemiseCheque::TIssue Issue;
    const char* Message;
  } cas[] = {
      {"pas de trésorerie", 2, Aujourdhui(), TGenerationRemiseCheque::TIssue::Aucune, ""},
      {"écriture absente", 99, Aujourdhui(), TGenerationRemiseCheque::TIssue::Aucune, ""},
      {"avant l'exercice", 1, KELDateHeure::DatePlusNJour(DebutExercice(), -1), TGenerationRemiseCheque::TIssue::HorsExercice,
       "La date d'aujourd'hui n'est pas dans l'exercice en cours (ou N+1) !"},
      {"après N+1", 1, KELDateHeure::DatePlusNJour(FinExerciceNPlus(1), 1), TGenerationRemiseCheque::TIssue::HorsExercice,
       "La date d'aujourd'hui n'est pas dans l'exercice en cours (ou N+1) !"},
  };
  // Each case gets a new generator and an empty message list, so nothing left by one case can
  // satisfy the next.
  for (const auto& c : cas) {
    Messages.clear();
    TGenerationRemiseCheque g;
    bool imprime = false;
    g.Imprimer = [&](int32_t) { imprime = true; };
    EXPECT_EQ(g.Generer(c.Ecr, c.Jour), c.Issue) << c.Cas;
    EXPECT_FALSE(imprime) << c.Cas;
    // An empty expected text means the refusal must be silent, not that the message goes
    // unchecked.
    EXPECT_EQ(Messages, c.Message[0] ? std::vector<std::string>{c.Message} : std::vector<std::string>{}) << c.Cas;
    EXPECT_EQ(NbBordereaux(), 0u) << c.Cas;
  }
  // The last day of N+1 is still in.
  TGenerationRemiseCheque g;
  // No Imprimer is set here, and the run still ends as Imprime.
  EXPECT_EQ(g.Generer(1, FinExerciceNPlus(1)), TGenerationRemiseCheque::TIssue::Imprime);
}

// An older run's slip blocks the journal until the user deletes it; it is kept as it stands.
TEST_F(BordereauRemise, TemporaireExistantBloqueLeJournal) {
  // Type '1' is what a generated slip reads back as. This one has no lines, so the slip row alone
  // is enough to block journal BQ.
  Sql("INSERT INTO BORDEREAU (BOR_CODE, BOR_TYPE, BOR_MON, JNL_CODE, BOR_SELECT) VALUES (7, '1', 'E', 'BQ', FALSE)");
  TGenerationRemiseCheque g;
  EXPECT_EQ(g.Generer(1, Aujourdhui()), TGenerationRemiseCheque::TIssue::TemporaireExistant);
  EXPECT_EQ(Messages, std::vector<std::string>{"Bordereau temporaire déjà existant, veuillez le supprimer manuellement !"});
  EXPECT_EQ(Lignes("SELECT BOR_CODE FROM BORDEREAU"), std::vector<std::string>{"7"});
}

// A print that fails leaves neither the slip nor its lines behind, and the error goes on up.
TEST_F(BordereauRemise, EchecImpressionNeLaissePasLeBordereau) {
  TGenerationRemiseCheque g;
  // The callback is called once the slip is stored, so throwing from it tests the clean-up and not
  // an early refusal.
  g.Imprimer = [](int32_t) { throw Exception("Imprimante absente"); };
  EXPECT_THROW(g.Generer(1, Aujourdhui()), Exception);
  EXPECT_EQ(NbBordereaux(), 0u);
  g.Imprimer = nullptr;
  // Reusing the same generator shows the failure left no blocking state: a slip still there would
  // give TemporaireExistant.
  EXPECT_EQ(g.Generer(1, Aujourdhui()), TGenerationRemiseCheque::TIssue::Imprime);
}

// Nothing credited but the bank: nothing to print, nothing left.
TEST_F(BordereauRemise, AucuneLigne) {
  // The only credit is on 512000, the journal's own bank account, and the other line is a debit,
  // so neither qualifies.
  Ecriture(3, "BQ", {{"512000", "Frais", "", 0, 10}, {"411001", "Frais", "", 10, 0}});
  TGenerationRemiseCheque g;
  EXPECT_EQ(g.Generer(3, Aujourdhui()), TGenerationRemiseCheque::TIssue::AucuneLigne);
  EXPECT_EQ(Messages, std::vector<std::string>{"Il n'y a aucune donnée à imprimer."});
  EXPECT_EQ(NbBordereaux(), 0u);
}

// The slip is looked up first, then its journal: code 42 fails on the slip itself, code 8 exists
// but names a journal that does not.
TEST_F(BordereauRemise, EditionRefuseBordereauOuJournalAbsent) {
  try {
    LireEditionBordereauRemise(42);
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Bordereau non trouvé !");
  }
  // Inserted by SQL because CreerBordereau refuses an unknown journal.
  Sql("INSERT INTO BORDEREAU (BOR_CODE, BOR_TYPE, BOR_MON, JNL_CODE, BOR_SELECT) VALUES (8, 'C', 'E', 'ZZ', FALSE)");
  try {
    LireEditionBordereauRemise(8);
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Code journal non trouvé : (ZZ)");
  }
}

// A slip keyed by hand: its refusals, then a line added with the invoices it settles, rewritten without them and
// deleted, texts cut to their columns.
TEST_F(BordereauRemise, SaisieManuelle) {
  // An empty journal code is treated as an unknown one. VT exists but has nature 1, where BQ has
  // 3. Type "1" is refused even on a valid journal: it cannot be keyed by hand.
  for (const auto& [type, journal, message] : std::vector<std::tuple<std::string, std::string, std::string>>{
           {"C", "ZZ", "Le journal est inexistant !"}, {"C", "", "Le journal est inexistant !"},
           {"C", "VT", "Le journal doit-être un journal de trésorerie !"}, {"1", "BQ", "Type de bordereau incorrect !"}}) {
    try {
      CreerBordereau(type, journal, EncodeDate(2024, 3, 5));
      ADD_FAILURE() << journal;
    } catch (const Exception& e) {
      EXPECT_EQ(std::string(e.what()), message) << type << journal;
    }
  }
  // The spaces around the journal code are removed before it is stored, as the next check shows.
  const int32_t bor = CreerBordereau("T", " BQ ", EncodeDate(2024, 3, 5));
  EXPECT_EQ(Lignes(Format("SELECT BOR_TYPE, BOR_MON, JNL_CODE, BOR_SELECT FROM BORDEREAU WHERE BOR_CODE = %d", bor)),
            std::vector<std::string>{"T|E|BQ|False"});
  EnregistrerEnteteBordereau(bor, EncodeDate(2024, 3, 6), "RC-0123456789-ABCDEF");
  // The 20 characters given are cut to 16.
  EXPECT_EQ(Lignes("SELECT BOR_PIECE FROM BORDEREAU"), std::vector<std::string>{"RC-0123456789-AB"});
  for (const auto& [ligne, message] : std::vector<std::pair<TLigneBordereauRemise, std::string>>{
           {{"999999", "", "", "", Currency::DepuisEntier(5)}, "Le compte 999999 est inexistant !"},
           {{"411002", "", "", "", Currency()}, "Le montant doit être supérieur à 0 !"}}) {
    // The inner catch checks the text and throws again, so that EXPECT_THROW also fails if no
    // exception came at all.
    EXPECT_THROW(
        {
          try {
            EnregistrerLigneBordereau(bor, 0, ligne);
          } catch (const Exception& e) {
            EXPECT_EQ(std::string(e.what()), message);
            throw;
          }
        },
        Exception);
  }
  // A list of settled invoices the transfer could not read is refused before anything is written.
  EXPECT_THROW(EnregistrerLigneBordereau(bor, 0, {"411002", "", "", "", Currency::DepuisEntier(5), "12;x"}), Exception);
  // Covers all three refusals above: none of them left a line.
  EXPECT_TRUE(LignesBordereau(bor).empty());
  // Line code 0 asks for a new line and the call returns its code; passing that code back rewrites
  // the line. The apostrophe in the issuer must not break the write.
  const int32_t lb = EnregistrerLigneBordereau(bor, 0, {"411002", "Martin l'Ancien", "BNP", "CH1", Currency::DepuisEntier(80), "501;502"});
  EXPECT_EQ(LignesBordereau(bor).at(0).second.Factures, "501;502");
  // The list of invoices is left out, so this rewrite carries none, unlike the line it replaces.
  EnregistrerLigneBordereau(bor, lb, {"411001", std::string(60, 'x'), "CIC", "CH2", Currency::DepuisEntier(90)});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_BORDEREAU WHERE LB_LE_CODE IS NULL"), std::vector<std::string>{"1"});
  const auto lignes = LignesBordereau(bor);
  ASSERT_EQ(lignes.size(), 1u);
  EXPECT_EQ(lignes[0].first, lb);
  EXPECT_EQ(lignes[0].second.Compte, "411001");
  // A keyed issuer is cut to 50 characters, where a generated one stops at 20.
  EXPECT_EQ(lignes[0].second.Tireur, std::string(50, 'x'));
  EXPECT_EQ(lignes[0].second.Montant, Currency::DepuisEntier(90));
  SupprimerLigneBordereau(bor, lb);
  EXPECT_TRUE(LignesBordereau(bor).empty());
}

// These helpers work on their arguments alone, so no dossier is opened.
TEST(BordereauRemiseTextes, BanqueTypeEtIBAN) {
  for (const auto& [libelle, banque] : std::vector<std::pair<std::string, std::string>>{
           {"Chq - A - B - Société Générale Paris Opéra", "Société Générale Par"}, {"sans tiret", ""}, {"fin -", ""}})
    EXPECT_EQ(BanqueLibelleRemise(libelle), banque) << libelle;
  // 27 characters make six groups of four and a last one of three, with no space after it.
  EXPECT_EQ(IBANParQuatre("FR7630003012340001234567890"), "FR76 3000 3012 3400 0123 4567 890");
  EXPECT_EQ(IBANParQuatre(""), "");
  EXPECT_EQ(LibelleTypeBordereau("E"), "Espèce");
  // Type "1" has no label of its own, although the title of such a slip does speak of cheques.
  EXPECT_EQ(LibelleTypeBordereau("1"), "");
  TEditionBordereauRemise e;
  e.Type = "E";
  e.Monnaie = "F";
  // The title and the amount line are worked out from the fields: 1000 + 234 over two lines gives
  // "1 234,00" and a count of 2, while "F" selects Francs.
  e.Lignes = {{"", "", "", "", Currency::DepuisEntier(1000)}, {"", "", "", "", Currency::DepuisEntier(234)}};
  EXPECT_EQ(e.Titre(), "Bordereau de remise d'Espèces");
  EXPECT_EQ(e.LigneMontant(), "Montant du bordereau ***1 234,00 Francs en ***2 Espèce(s)");
}

}  // namespace
}  // namespace kel
