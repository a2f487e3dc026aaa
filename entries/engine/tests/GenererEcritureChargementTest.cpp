// Loading, changing and cancelling a stored entry through the direct generator, on a real dossier: what a
// load brings back (lines, due dates, analytic splits), what each change leaves in the rows, the balance and
// the lettering, and that a refused change leaves all of them as they were.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "entries/engine/tests/DossierGenerateurTest.h"
#include "foundation/Conversions.h"

namespace kel {
namespace {

class TChargementEcriture : public TDossierGenerateur {};

TEST_F(TChargementEcriture, ChargeLesLignesAvecEcheancesEtAnalytique) {
  auto g = Generateur();
  const int32_t code = Achat(*g, 2024, 3, 15);
  g->AjouterEcheance(2, EncodeDate(2024, 4, 30), Euros(120), 0, 0, 0, 'R', false);
  g->AjouterAnalytique(0, "S1", "", "", "", Euros(60), Currency(), false, Currency(), Currency());
  g->AjouterAnalytique(0, "S2", "", "", "", Euros(40), Currency(), false, Currency(), Currency());

  auto h = Generateur();
  std::vector<int32_t> lus;
  // The callback has to be set before the load, which calls it with the code of each line in line
  // order.
  h->SetSurChargerEcriture([&](int32_t LeCode) { lus.push_back(LeCode); });
  h->ChargerEcriture(code, false);
  const TEcriture e = h->GetEcriture();
  EXPECT_EQ(e.ECR_CODE, code);
  EXPECT_EQ(e.ECR_ANNEE, 2024);
  EXPECT_EQ(e.ECR_MOIS, 3);
  EXPECT_EQ(e.ECR_MON, 'E');
  EXPECT_EQ(e.JNL_CODE, "HA");
  EXPECT_EQ(e.ECR_REF, "ACH");
  ASSERT_EQ(h->GetNbLignes(), 3);
  EXPECT_FALSE(h->GetChargementPartiel());
  EXPECT_EQ(lus, (std::vector<int32_t>{g->LLignes(0).LE_CODE, g->LLignes(1).LE_CODE, g->LLignes(2).LE_CODE}));

  const TLigneEcriture achat = h->LLignes(0);
  EXPECT_EQ(achat.CPT_CODE, "607000");
  EXPECT_EQ(achat.LE_DEB_ORG, Euros(100));
  EXPECT_EQ(achat.LE_REGL, 'R');
  EXPECT_EQ(achat.UN_CODE, " ");  // no unit reads back as one blank
  // Due dates only under the third-party line; analytic lists under every line.
  EXPECT_EQ(achat.ListeEcheances, nullptr);
  // The list pointer can be null, so the test stops here rather than dereference it on the next
  // line.
  ASSERT_NE(achat.ListeAnalytique, nullptr);
  ASSERT_EQ(achat.ListeAnalytique->GetCount(), 2);
  EXPECT_EQ(achat.ListeAnalytique->LAnalytique(1).ANA_N1, "S2");
  EXPECT_EQ(achat.ListeAnalytique->LAnalytique(1).ANA_DEB, Euros(40));
  const TLigneEcriture tiers = h->LLignes(2);
  ASSERT_NE(tiers.ListeEcheances, nullptr);
  ASSERT_EQ(tiers.ListeEcheances->GetCount(), 1);
  EXPECT_EQ(tiers.ListeEcheances->LEcheances(0).ECH_MONTANT, Euros(120));
  EXPECT_EQ(tiers.ListeEcheances->LEcheances(0).ECH_DATE, EncodeDate(2024, 4, 30));

  // A partial load leaves the children out until it is completed.
  auto p = Generateur();
  p->ChargerEcriturePartiel(code, false);
  EXPECT_TRUE(p->GetChargementPartiel());
  ASSERT_EQ(p->GetNbLignes(), 3);
  // After a partial load a null list means that the children have not been read, which says
  // nothing about whether the line has some. Code that needs them must call CplmtChgmtEcr first.
  EXPECT_EQ(p->LLignes(2).ListeEcheances, nullptr);
  EXPECT_EQ(p->LLignes(0).ListeAnalytique, nullptr);
  // Completes the lines already held, without a second ChargerEcriture.
  p->CplmtChgmtEcr();
  EXPECT_FALSE(p->GetChargementPartiel());
  ASSERT_NE(p->LLignes(2).ListeEcheances, nullptr);
  EXPECT_EQ(p->LLignes(2).ListeEcheances->GetCount(), 1);
  EXPECT_EQ(p->LLignes(0).ListeAnalytique->GetCount(), 2);

  EXPECT_EQ(MessageEGestion([&] { h->ChargerEcriture(code + 100, false); }),
            Format("Ecriture %d non trouvée !", code + 100));
}

TEST_F(TChargementEcriture, ModifierUneLigneDeplaceLaBalanceEtLeRapprochement) {
  auto g = Generateur();
  const int32_t code = Achat(*g, 2024, 3, 15);
  Sql(Format("UPDATE LIGNE_ECRITURE SET LE_RAPP = DATESERIAL(2024, 3, 31) WHERE LE_CODE = %d", g->LLignes(2).LE_CODE));
  // The date was written by SQL, behind the back of the open table; the refresh makes it visible
  // to the load that follows.
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableLIGNE_ECRITURE()});
  auto h = Generateur();
  h->ChargerEcriture(code, false);
  ASSERT_EQ(h->LLignes(2).LE_RAPP, EncodeDate(2024, 3, 31));

  // A new label keeps the reconciliation; a new amount loses it.
  ASSERT_EQ(h->ModifierLibelleLigne(2, "Facture mars"), eeOk);
  EXPECT_EQ(Lignes(Format("SELECT LE_LIB, LE_RAPP FROM LIGNE_ECRITURE WHERE LE_CODE = %d", h->LLignes(2).LE_CODE)),
            std::vector<std::string>{"Facture mars|31/03/2024"});
  ASSERT_EQ(h->ModifierLigne(0, 15, "P1", "Achats", Euros(130), Currency(), "607000", "", Currency(), "", "",
                             Currency(), ""),
            eeOk);
  ASSERT_EQ(h->ModifierLigne(2, 15, "P1", "Facture mars", Currency(), Euros(150), "F001", "", Currency(), "", "",
                             Currency(), ""),
            eeOk);
  // A date of 0 in memory stands for no reconciliation and reads back from the row as an empty
  // field.
  EXPECT_EQ(h->LLignes(2).LE_RAPP, 0);
  EXPECT_EQ(Lignes(Format("SELECT LE_CRE_ORG, LE_CRE_PIV, LE_RAPP FROM LIGNE_ECRITURE WHERE LE_CODE = %d",
                          h->LLignes(2).LE_CODE)),
            std::vector<std::string>{"150|150|"});
  // Without an operator the changes move the balance when the entry ends.
  EXPECT_EQ(Solde("607000"), Euros(100));
  ASSERT_EQ(h->Valider(false), eeOk);
  // Balances are debit minus credit, hence the negative value for the supplier. The VAT account,
  // whose line was not touched, keeps its 20.
  EXPECT_EQ(Solde("607000"), Euros(130));
  EXPECT_EQ(Solde("F001"), Euros(-150));
  EXPECT_EQ(Solde("445660"), Euros(20));

  // A change of account moves the whole amount.
  ASSERT_EQ(h->ModifierLigne(0, 15, "P1", "Achats", Euros(130), Currency(), "706000", "", Currency(), "", "",
                             Currency(), ""),
            eeOk);
  ASSERT_EQ(h->Valider(false), eeOk);
  // The old account must give back the 130 of the first change, not the initial 100: the second
  // Valider starts from the amounts that the previous one posted.
  EXPECT_EQ(Solde("607000"), Currency());
  EXPECT_EQ(Solde("706000"), Euros(130));
  // A change rewrites its line in place, so there are still three rows after four changes.
  EXPECT_EQ(CompterLignes(Format("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE ECR_CODE = %d", code)), 3);
}

TEST_F(TChargementEcriture, UnChangementRefuseLaisseToutEnPlace) {
  auto g = Generateur();
  const int32_t code = Achat(*g, 2024, 3, 15);
  // Lettering the supplier line gives the refused change something to lose: an accepted change of
  // account would remove the letter.
  TDictionnaireLeCodeDateLet lettrees{{g->LLignes(2).LE_CODE, EncodeDate(2024, 3, 20)}};
  const std::string lettre = g->AjouterLettrage("F001", lettrees, "", false);
  ASSERT_FALSE(lettre.empty());
  auto h = Generateur();
  h->ChargerEcriture(code, false);
  const std::vector<std::string> avant = Lignes(Format(
      "SELECT LE_CODE, CPT_CODE, LE_DEB_ORG, LE_CRE_ORG, LE_LET FROM LIGNE_ECRITURE WHERE ECR_CODE = %d ORDER BY "
      "LE_CODE",
      code));

  // An account the dossier lacks: refused by the line check.
  EXPECT_EQ(h->ModifierLigne(2, 15, "P1", "X", Currency(), Euros(99), "F999", "", Currency(), "", "", Currency(), ""),
            eeCptCodeNonTrouve);
  // A refusal by the line check comes back as a code and is also reported once to the fixture. The
  // impossible line further down raises an exception instead, so callers have to handle both.
  EXPECT_EQ(Refus, std::vector<TErreurEcriture>{eeCptCodeNonTrouve});
  EXPECT_EQ(h->LLignes(2).CPT_CODE, "F001");
  EXPECT_EQ(h->LLignes(2).LE_LET, lettre);
  EXPECT_EQ(h->LLignes(2).LE_CRE_ORG, Euros(120));
  EXPECT_EQ(Lignes(Format("SELECT LE_CODE, CPT_CODE, LE_DEB_ORG, LE_CRE_ORG, LE_LET FROM LIGNE_ECRITURE WHERE "
                          "ECR_CODE = %d ORDER BY LE_CODE",
                          code)),
            avant);
  EXPECT_EQ(Solde("F001"), Euros(-120));
  EXPECT_EQ(Solde("F999"), Currency());

  // A line that cannot be stored at all raises and changes nothing either.
  EXPECT_EQ(MessageEGestion([&] {
              h->ModifierLigne(0, 15, "P1", "X", Euros(1), Euros(1), "607000", "", Currency(), "", "", Currency(), "");
            }),
            "Impossible d'enregistrer une ligne avec débit et crédit !");
  EXPECT_EQ(h->LLignes(0).LE_DEB_ORG, Euros(100));
  EXPECT_EQ(Solde("607000"), Euros(100));
  // The entry has three lines, indexed 0 to 2, so index 3 is the first one out of range.
  EXPECT_THROW(h->ModifierJourLigne(3, 1), ERangeError);
}

TEST_F(TChargementEcriture, ChangerLeCompteDUneLigneLettreeDelettreToutLeGroupe) {
  auto g = Generateur();
  const int32_t premiere = Achat(*g, 2024, 3, 15);
  const int32_t fournisseur1 = g->LLignes(2).LE_CODE;
  ASSERT_EQ(g->InitEcriture(2024, 4, 'E', "OD", false, "REG", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  ASSERT_EQ(Ligne(*g, 2, "F001", 120, 0), eeOk);
  ASSERT_EQ(Ligne(*g, 2, "512000", 0, 120), eeOk);
  ASSERT_EQ(g->Valider(false), eeOk);
  const int32_t fournisseur2 = g->LLignes(0).LE_CODE;
  // The letter joins the 120 credited by the purchase and the 120 debited by the payment, two
  // lines of different entries on the same account.
  const std::string lettre =
      g->AjouterLettrage("F001", {{fournisseur1, EncodeDate(2024, 4, 2)}, {fournisseur2, EncodeDate(2024, 4, 2)}},
                         "", false);
  ASSERT_EQ(CompterLignes(Format("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE LE_LET = \"%s\"", lettre)), 2);

  auto h = Generateur();
  h->ChargerEcriture(premiere, false);
  // The same amount on the same account keeps the lettering.
  ASSERT_EQ(h->ModifierLibelleLigne(2, "Autre libellé"), eeOk);
  EXPECT_EQ(CompterLignes(Format("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE LE_LET = \"%s\"", lettre)), 2);
  // Another account removes the whole code from the account's lines.
  ASSERT_EQ(h->ModifierLigne(2, 15, "P1", "X", Currency(), Euros(120), "512000", "", Currency(), "", "", Currency(), ""),
            eeOk);
  // Both rows lose the letter, including the payment line, which belongs to an entry that h never
  // loaded. Leaving it there would keep a lettered group that no longer balances.
  EXPECT_EQ(CompterLignes(Format("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE LE_LET = \"%s\"", lettre)), 0);
  EXPECT_TRUE(h->LLignes(2).LE_LET.empty());
}

TEST_F(TChargementEcriture, ChangerDeJournalRenommeLesPieces) {
  auto g = Generateur();
  const int32_t code = Achat(*g, 2024, 3, 15, "2403-HA  -0001");
  auto h = Generateur();
  h->ChargerEcriture(code, false);
  ASSERT_EQ(h->ModifierEcriture(2024, 3, "OD", false, "ACH", 0), eeOk);
  EXPECT_EQ(Lignes(Format("SELECT JNL_CODE FROM ECRITURE WHERE ECR_CODE = %d", code)),
            std::vector<std::string>{"OD"});
  // The piece follows the journal when the line is stored again; the notice is shown once for the series.
  for (int32_t i = 0; i < 3; ++i) ASSERT_EQ(h->ModifierLibelleLigne(i, "Renommée"), eeOk);
  // Only the journal part of the number changes, with its padding kept: 2403-HA  -0001 becomes
  // 2403-OD  -0001.
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(h->LLignes(i).LE_PIECE, "2403-OD  -0001");
  EXPECT_EQ(CompterLignes(Format("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE ECR_CODE = %d AND LE_PIECE = "
                                 "\"2403-OD  -0001\"",
                                 code)),
            3);
  // Three lines were renumbered, yet a single notice is expected; a message per line would make
  // this vector longer.
  EXPECT_EQ(Messages, std::vector<std::string>{
                          "Des numéros de pièces formatés avec l'ancien code de journal vont être modifiés"});
}

// A loaded entry holds its invoice type, so that a change of its header made from what was loaded keeps it.
TEST_F(TChargementEcriture, LeTypeDeFactureEstCharge) {
  auto g = Generateur();
  const int32_t code = Achat(*g, 2024, 3, 15);
  Sql(Format("UPDATE ECRITURE SET ECR_TYPE_FACT = 3 WHERE ECR_CODE = %d", code));
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableECRITURE()});
  auto h = Generateur();
  h->ChargerEcriture(code, false);
  const TEcriture e = h->GetEcriture();
  EXPECT_EQ(e.ECR_TYPE_FACT, 3);
  // The header goes back as it was loaded, apart from the GED value. The invoice type is an
  // argument like the others, so the stored 3 survives only because the load read it.
  ASSERT_EQ(h->ModifierEcriture(e.ECR_ANNEE, e.ECR_MOIS, e.JNL_CODE, e.ECR_EXT, e.ECR_REF, "GED;5", e.ECR_TYPE_FACT), eeOk);
  EXPECT_EQ(Lignes(Format("SELECT ECR_GED, ECR_TYPE_FACT FROM ECRITURE WHERE ECR_CODE = %d", code)),
            std::vector<std::string>{"GED;5|3"});
}

TEST_F(TChargementEcriture, ChangerDePeriodeAuDelaDeLExerciceReporteLesBalances) {
  auto g = Generateur();
  const int32_t code = Achat(*g, 2024, 12, 31);
  ASSERT_EQ(Solde("607000"), Euros(100));
  auto h = Generateur();
  h->ChargerEcriture(code, false);
  // February 2025 lies in N+1: the movements leave N, the day 31 becomes 28.
  ASSERT_EQ(h->ModifierEcriture(2025, 2, "HA", false, "ACH", 0), eeOk);
  EXPECT_EQ(Solde("607000"), Currency());
  EXPECT_EQ(Solde("607000", true), Euros(100));
  EXPECT_EQ(Solde("F001", true), Euros(-120));
  // February 2025 has 28 days, so day 31 is brought down in all three rows, not just in the
  // header's period.
  EXPECT_EQ(CompterLignes(Format("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE ECR_CODE = %d AND LE_JOUR = 28", code)), 3);
  // Storing a line again keeps a day its month has.
  ASSERT_EQ(h->ModifierLibelleLigne(0, "Février"), eeOk);
  EXPECT_EQ(h->LLignes(0).LE_JOUR, 28);
  // Relabelling must not post the line a second time: the N+1 balance stays at 100 instead of
  // reaching 200.
  EXPECT_EQ(Solde("607000", true), Euros(100));
}

TEST_F(TChargementEcriture, AnnulerEffaceLEcritureEtSesMouvements) {
  auto g = Generateur();
  const int32_t code = Achat(*g, 2024, 3, 15);
  // An entry pointing at this one by its reference loses the pointer.
  Sql("INSERT INTO ECRITURE (ECR_ANNEE, ECR_MOIS, ECR_MON, JNL_CODE, ECR_REF) VALUES (2024, 3, \"E\", \"OD\", "
      "\">ACH\")");
  auto h = Generateur();
  h->ChargerEcriture(code, false);
  // Takes out the VAT line, and its balance falls to zero without a Valider. The entry is left
  // unbalanced, 100 against 120, and can still be cancelled.
  h->SupprimerEnregLigne(1);
  EXPECT_EQ(h->GetNbLignes(), 2);
  EXPECT_EQ(Solde("445660"), Currency());
  h->Annuler();
  // After a cancellation the last validated number is -2, and the generator that never stored
  // anything ends with the same value.
  EXPECT_EQ(h->DerNumEcrValidee(), -2);
  EXPECT_EQ(CompterLignes(Format("SELECT ECR_CODE FROM ECRITURE WHERE ECR_CODE = %d", code)), 0);
  EXPECT_EQ(CompterLignes(Format("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE ECR_CODE = %d", code)), 0);
  EXPECT_EQ(Solde("607000"), Currency());
  EXPECT_EQ(Solde("F001"), Currency());
  EXPECT_EQ(CompterLignes("SELECT ECR_CODE FROM ECRITURE WHERE ECR_REF = \">ACH\""), 0);

  // A never-stored entry only forgets its last validation.
  TGenererEcriture neuf;
  neuf.Annuler();
  EXPECT_EQ(neuf.DerNumEcrValidee(), -2);
}

// A removal refused half-way (a trigger of the SQLite store refusing the purchase line's row): the line
// removed alone, or the entry cancelled whole, raise the store's error and leave every row as it was
// (balances, lettering, analytic rows, due dates, the header), and the generator holds the lines as stored.
class TChargementEcritureSQLite : public TDossierGenerateur {
protected:
  // Asks the base fixture for the SQLite store, which the trigger and its RAISE call need.
  TChargementEcritureSQLite() : TDossierGenerateur(true) {}
};

TEST_F(TChargementEcritureSQLite, UneSuppressionRefuseeLaisseToutEnPlace) {
  auto g = Generateur();
  const int32_t code = Achat(*g, 2024, 3, 15);
  g->AjouterEcheance(2, EncodeDate(2024, 4, 30), Euros(120), 0, 0, 0, 'R', false);
  g->AjouterAnalytique(0, "S1", "", "", "", Euros(100), Currency(), false, Currency(), Currency());
  TDictionnaireLeCodeDateLet lettrees{{g->LLignes(2).LE_CODE, EncodeDate(2024, 3, 20)}};
  const std::string lettre = g->AjouterLettrage("F001", lettrees, "", false);
  ASSERT_FALSE(lettre.empty());
  // Flattens five tables into one list of rows, in a fixed order, so that a single comparison
  // covers them all. The ORDER BY clauses keep that order stable between calls. The std::string
  // wrappers give the braced list one element type; plain literals beside the Format results would
  // not compile.
  const auto etat = [&] {
    std::vector<std::string> r;
    for (const std::string& requete :
         {Format("SELECT ECR_CODE FROM ECRITURE WHERE ECR_CODE = %d", code),
          Format("SELECT LE_CODE, CPT_CODE, LE_LET FROM LIGNE_ECRITURE WHERE ECR_CODE = %d ORDER BY LE_CODE", code),
          std::string("SELECT CPT_CODE, BAL_DEB_N, BAL_CRE_N FROM BALANCE ORDER BY CPT_CODE"),
          std::string("SELECT LE_CODE, ANA_N1 FROM ANALYTIQUE ORDER BY ANA_CODE"),
          std::string("SELECT LE_CODE, ECH_MONTANT FROM ECHEANCE ORDER BY ECH_CODE")})
      for (const std::string& l : Lignes(requete)) r.push_back(l);
    return r;
  };
  const std::vector<std::string> avant = etat();
  // ABORT in SQLite undoes the failing statement but keeps the earlier ones of the transaction.
  // Rows deleted or balances moved before the refusal therefore come back only if the generator
  // rolls the whole operation back.
  Sql("CREATE TRIGGER REFUS_LIGNE BEFORE DELETE ON LIGNE_ECRITURE WHEN OLD.CPT_CODE = '607000' BEGIN SELECT "
      "RAISE(ABORT, 'Ligne protégée'); END");
  const std::vector<std::pair<const char*, std::function<void(TGenererEcriture&)>>> cas = {
      {"ligne", [](TGenererEcriture& G) { G.SupprimerEnregLigne(0); }},
      {"écriture", [](TGenererEcriture& G) { G.Annuler(); }},
  };
  // Both cases share the same snapshot, so the second also relies on the first having left the
  // dossier intact. Each loads a new generator, so no memory carries over from the failed removal.
  for (const auto& [nom, supprimer] : cas) {
    auto h = Generateur();
    h->ChargerEcriture(code, false);
    EXPECT_ANY_THROW(supprimer(*h)) << nom;
    EXPECT_EQ(etat(), avant) << nom;
    // Memory has to match the restored rows: a line or a letter dropped before the error must be
    // back in the generator too.
    ASSERT_EQ(h->GetNbLignes(), 3) << nom;
    EXPECT_EQ(h->LLignes(2).LE_LET, lettre) << nom;
  }
  // With the trigger gone the same cancellation goes through, which shows that it was the only
  // obstacle. The analytic and due-date rows have to go along with the lines.
  Sql("DROP TRIGGER REFUS_LIGNE");
  auto h = Generateur();
  h->ChargerEcriture(code, false);
  h->Annuler();
  EXPECT_EQ(CompterLignes(Format("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE ECR_CODE = %d", code)), 0);
  EXPECT_EQ(CompterLignes("SELECT ANA_CODE FROM ANALYTIQUE"), 0);
  EXPECT_EQ(CompterLignes("SELECT ECH_CODE FROM ECHEANCE"), 0);
  EXPECT_EQ(Solde("607000"), Currency());
  EXPECT_EQ(Solde("F001"), Currency());
}

TEST_F(TChargementEcriture, LeChargementRetireLEcartDeConversion) {
  // Sets the accounts that receive a conversion difference, one for each side. The fields are
  // assigned between Edit and Post, and this happens before the generator is created.
  TKELTable& parametrage = *DataModuleBDDCompta().TablePARAMETRAGE();
  parametrage.Edit();
  parametrage.FieldByName("PAR_CPT_EURO_DEB").SetAsString("476000");
  parametrage.FieldByName("PAR_CPT_EURO_CRE").SetAsString("477000");
  parametrage.Post();
  auto g = Generateur();
  g->CreerCompte = true;
  g->GenCompteAuto = true;
  ASSERT_EQ(g->InitEcriture(2024, 8, 'D', "OD", false, "", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  // Both lines carry 100 in the currency, but 100 x 1.10 = 110 in debit and 100 x 1.20 = 120 in
  // credit. The gap of 10 goes to the debit account 476000.
  ASSERT_EQ(g->_AjouterLigne(5, "P", "", "L", Euros(100), Currency(), "607000", "", 1.10, 0, 'R', Currency(), "", "",
                             "", false, Currency(), "", ""),
            eeOk);
  ASSERT_EQ(g->_AjouterLigne(9, "P", "", "L", Currency(), Euros(100), "F001", "", 1.20, 0, 'R', Currency(), "", "",
                             "", false, Currency(), "", ""),
            eeOk);
  ASSERT_EQ(g->Valider(false), eeOk);
  const int32_t code = g->GetEcriture().ECR_CODE;
  ASSERT_EQ(Solde("476000"), Euros(10));

  auto h = Generateur();
  // This load writes to the dossier: it deletes the difference line and takes its 10 off the
  // balance. Whoever loads such an entry has to call Valider to get the difference back.
  h->ChargerEcriture(code, false);
  EXPECT_EQ(h->GetNbLignes(), 2);
  EXPECT_EQ(CompterLignes(Format("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE ECR_CODE = %d AND LE_CONV = TRUE", code)),
            0);
  EXPECT_EQ(Solde("476000"), Currency());
  // Valider writes a fresh one.
  ASSERT_EQ(h->Valider(false), eeOk);
  // A balance of 10 with a single LE_CONV row shows that the difference was computed anew and not
  // added to the former one, which would give 20.
  EXPECT_EQ(Solde("476000"), Euros(10));
  EXPECT_EQ(CompterLignes(Format("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE ECR_CODE = %d AND LE_CONV = TRUE", code)),
            1);
}

}  // namespace
}  // namespace kel
