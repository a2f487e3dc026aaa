// The account-side tables on a real dossier (Jet files): the units' checks, use and transfer; the grouping
// codes' key filter and the accounts that use one; the stock assignments' candidates, filter, ticks and
// removals by batches; the payment-term plans' list and assignment; an account's alternative excluding-VAT
// accounts as their window edits them. The web copies' side is CopieWebTablesMySQLTest.cpp's.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "accounting/AffectationCompteStock.h"
#include "accounting/AffectationPlanEcheance.h"
#include "accounting/AutreCompteHT.h"
#include "accounting/Regroupements.h"
#include "accounting/Unites.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"

namespace kel {
namespace {

// Builds expected amounts as Currency, so the comparisons below are made between Currency values
// and not between doubles.
Currency C(double Valeur) { return Currency::DepuisDouble(Valeur); }

class TablesComptes : public TDossierOuvertTest {
protected:
  // The plan column has three distinct states here. PlanNul left at true writes NULL and ignores
  // Plan, so a test that wants a blank, an empty text or a real plan code must pass false as the
  // last argument.
  static void Compte(const std::string& Code, const std::string& Libelle, const std::string& Categorie = "G",
                     const std::string& Plan = std::string(), bool PlanNul = true) {
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_PEC_CODE) VALUES (\"%s\", \"%s\", \"%s\", "
               "FALSE, %s)",
               Code, Libelle, Categorie, PlanNul ? std::string("NULL") : "\"" + Plan + "\""));
  }
};

// ---- Units -------------------------------------------------------------------------------------------------------

TEST_F(TablesComptes, ControlesDUneUnite) {
  // One unit with the refusal expected for it: the message, and the field the refusal points at.
  // An empty message with cuAucun means the unit is accepted.
  struct Cas {
    TUnite Unite;
    const char* Message;
    TChampUnite Champ;
  };
  // Both minimums sit exactly at 0.0001, so the first case also shows that the lower bound itself
  // is accepted.
  const TUnite bonne{"Kilogramme", C(0.0001), C(999999.9999), C(0.0001), C(999999.9999)};
  // Each refused unit is the good one with a single thing changed, so the refusal can only come
  // from that change.
  auto avec = [&](auto changer) {
    TUnite u = bonne;
    changer(u);
    return u;
  };
  // The zero minimums keep the high maximum, so only the 0.0001 floor can refuse them. The pairs
  // 10 over 2 and 5 over 2 are above the floor and fail on their order alone.
  const std::vector<Cas> cas = {
      {bonne, "", cuAucun},
      {avec([](TUnite& u) { u.Libelle.clear(); }), "Vous devez saisir un libellé pour l'unité", cuLibelle},
      {avec([](TUnite& u) { u.MinQte = C(10), u.MaxQte = C(2); }), "La quantité minimale ne peut être supérieure à celle maximale",
       cuMinQte},
      {avec([](TUnite& u) { u.MinPrix = C(5), u.MaxPrix = C(2); }),
       "Le prix unitaire minimum ne peut être supérieure à celui maximum", cuMinPrix},
      {avec([](TUnite& u) { u.MinPrix = C(0); }), "Le prix unitaire minimum ne peut être inférieur à 0.0001", cuMinPrix},
      {avec([](TUnite& u) { u.MinQte = C(0); }), "La quantité minimale ne peut être inférieure à 0.0001", cuMinQte},
  };
  for (const Cas& c : cas) {
    const TRefusUnite r = ControlerUnite(c.Unite);
    EXPECT_EQ(r.Message, c.Message);
    EXPECT_EQ(r.Champ, c.Champ) << c.Message;
  }
  // The first choice gives 0 decimals, the second 2, and neither gives 4.
  EXPECT_EQ(DecimalesChoisies(true, false), 0);
  EXPECT_EQ(DecimalesChoisies(false, true), 2);
  EXPECT_EQ(DecimalesChoisies(false, false), 4);
  // A zero quantity becomes the smallest step the decimals can show: 1 for 0 decimals, 0.01 for 2,
  // 0.0001 for 4. A quantity already set, such as 3, stays as it is.
  EXPECT_EQ(QuantiteSelonDecimales(0, C(0)), C(1));
  EXPECT_EQ(QuantiteSelonDecimales(2, C(0)), C(0.01));
  EXPECT_EQ(QuantiteSelonDecimales(4, C(0)), C(0.0001));
  EXPECT_EQ(QuantiteSelonDecimales(0, C(3)), C(3));
}

TEST_F(TablesComptes, UnitesUtiliseesEtTransfert) {
  // The decimals differ on purpose, since the transfer check depends on them: KG has 2, T has 0, L
  // has 4.
  for (const auto& [code, dec] : {std::pair{"KG", 2}, std::pair{"T", 0}, std::pair{"L", 4}, std::pair{"H", 2}})
    Sql(Format("INSERT INTO UNITE (UN_CODE, UN_LIB, UN_DEC) VALUES (\"%s\", \"Unité %s\", %d)", code, code, dec));
  // H appears only in UN_CODE2 and L on no line at all, which separates a unit used second from
  // one not used.
  Sql("INSERT INTO LIGNE_ECRITURE (ECR_CODE, CPT_CODE, UN_CODE, UN_CODE2) VALUES (1, \"601000\", \"KG\", \"H\")");
  Sql("INSERT INTO LIGNE_ECRITURE (ECR_CODE, CPT_CODE, UN_CODE) VALUES (2, \"601000\", \"KG\")");
  Sql("INSERT INTO HISTO_LIGNE_ECRITURE (CPT_CODE, UN_CODE) VALUES (\"601000\", \"KG\")");
  EXPECT_TRUE(UniteUtilisee("KG"));
  EXPECT_TRUE(UniteUtilisee("H"));  // as second unit only
  EXPECT_FALSE(UniteUtilisee("L"));

  struct Cas {
    const char *Source, *Destination;
    bool Incompatible, OK;
  };
  // OK is not the opposite of Incompatible. From KG to T, 2 decimals would have to fit in 0, so
  // the pair is incompatible; from KG to L, 2 fit in 4. The same unit twice, an unknown
  // destination or an empty source give false for both.
  for (const Cas& c : {Cas{"KG", "T", true, false}, Cas{"KG", "L", false, true}, Cas{"KG", "KG", false, false},
                       Cas{"KG", "X", false, false}, Cas{"", "L", false, false}}) {
    const TEtatTransfertUnite e = EtatTransfertUnite(c.Source, c.Destination);
    EXPECT_EQ(e.Incompatible, c.Incompatible) << c.Source << ">" << c.Destination;
    EXPECT_EQ(e.OK, c.OK) << c.Source << ">" << c.Destination;
  }
  // The labels are looked up independently: an unknown destination leaves its own label empty and
  // the source's is still filled.
  EXPECT_EQ(EtatTransfertUnite("KG", "X").LibelleSource, "Unité KG");
  EXPECT_EQ(EtatTransfertUnite("KG", "X").LibelleDestination, "");
  EXPECT_EQ(QuestionTransfertUnite("KG", "L"), "Attention ! Toutes les lignes d'écritures ayant pour unité \"KG\" vont "
                                               "maintenant avoir pour unité \"L\"\r\nVoulez-vous vraiment continuer ?");
  // With false the history keeps KG. The second unit of the first line stays H, since only lines
  // holding the source unit change.
  TransfererUnite("KG", "L", false);
  EXPECT_EQ(Lignes("SELECT UN_CODE, UN_CODE2 FROM LIGNE_ECRITURE ORDER BY ECR_CODE"),
            (std::vector<std::string>{"L|H", "L|"}));
  EXPECT_EQ(Lignes("SELECT UN_CODE FROM HISTO_LIGNE_ECRITURE"), std::vector<std::string>{"KG"});
  // No current line holds KG any more, so this second call has only the history line left to
  // change.
  TransfererUnite("KG", "L", true);
  EXPECT_EQ(Lignes("SELECT UN_CODE FROM HISTO_LIGNE_ECRITURE"), std::vector<std::string>{"L"});
  EXPECT_FALSE(RecopierUnitesWeb(true));  // no web copy here
}

// ---- Grouping codes --------------------------------------------------------------------------------------------

TEST_F(TablesComptes, CodesRegroupement) {
  // The filter returns the character to insert, or 0 to refuse the key. Letters become capitals
  // and the blank becomes "_", while "-" and "é" are dropped. The backspace comes back unchanged,
  // so it is part of the expected text.
  std::u32string tape;
  for (char32_t t : std::u32string(U"ab c-é9_\b"))
    if (char32_t c = FiltrerToucheRegroupement(t)) tape += c;
  EXPECT_EQ(tape, U"AB_C9_\b");
  Sql("INSERT INTO REGROUPEMENT (REG_CODE, REG_LIBELLE) VALUES (\"STOCKS\", \"Stocks\")");
  Compte("310000", "Stock");
  Compte("320000", "Stock 2");
  // There is no WHERE, so both accounts are linked and the removal further down has two rows to
  // clear.
  Sql("UPDATE COMPTE SET CPT_REGROUP_EC = \"STOCKS\"");
  EXPECT_TRUE(CodeRegroupementExiste("STOCKS"));
  EXPECT_FALSE(CodeRegroupementExiste("AUTRE"));
  EXPECT_TRUE(ComptesLiesRegroupement("STOCKS"));
  // The accounts themselves stay. Only their grouping column is emptied, which is why two empty
  // values are read back and not an empty list.
  SupprimerAffectationsRegroupement("STOCKS");
  EXPECT_FALSE(ComptesLiesRegroupement("STOCKS"));
  EXPECT_EQ(Lignes("SELECT CPT_REGROUP_EC FROM COMPTE"), (std::vector<std::string>{"", ""}));
}

// ---- Stock assignments ------------------------------------------------------------------------------------------

TEST_F(TablesComptes, AffectationsDUnCompteDeStock) {
  // 603100 and 706000 are there to be left out: they appear in none of the lists below, even with
  // both filter options on.
  for (const char* c : {"601000", "603100", "607000", "608000", "609000", "706000"}) Compte(c, std::string("Compte ") + c);
  // Three situations are set up: 601000 is shared by both stock accounts, 607000 belongs to 320000
  // only, and 608000 and 609000 are free.
  Sql("INSERT INTO COMPTE_STOCK (CPT_CODE, STK_CPT_AFF) VALUES (\"310000\", \"601000\")");
  Sql("INSERT INTO COMPTE_STOCK (CPT_CODE, STK_CPT_AFF) VALUES (\"320000\", \"601000\")");
  Sql("INSERT INTO COMPTE_STOCK (CPT_CODE, STK_CPT_AFF) VALUES (\"320000\", \"607000\")");
  TAffectationCompteStock a("310000");
  std::vector<std::string> textes;
  a.Charger([&](const std::string& Texte, int, int) { textes.push_back(Texte); });
  EXPECT_EQ(textes.front(), "Traitement du compte \"601000\"...");
  // Lists the rows the current filter lets through as code=stock accounts, with "*" for a ticked
  // row. It moves the cursor to the end, so code that relies on the current row must position it
  // again afterwards.
  auto visibles = [&] {
    std::string r;
    for (a.Candidats.First(); !a.Candidats.Eof(); a.Candidats.Next())
      r += (r.empty() ? "" : " ") + a.Candidats.FieldByName("CPT_CODE").AsString() + "=" +
           a.Candidats.FieldByName("CPT_AFFECTATION").AsString() + (a.Candidats.FieldByName("CPT_SELECT").AsBoolean() ? "*" : "");
    return r;
  };
  // The default filter: neither this stock account's nor another's.
  EXPECT_EQ(visibles(), "608000= 609000=");
  // The first option adds the accounts assigned to this stock account, the second those assigned
  // only to others. 601000 belongs to both and follows the first option alone: it shows here and
  // is hidden in the next case. Free accounts show either way.
  a.AppliquerFiltre(true, false, "");
  EXPECT_EQ(visibles(), "601000=310000;320000* 608000= 609000=");
  a.AppliquerFiltre(false, true, "");
  EXPECT_EQ(visibles(), "607000=320000 608000= 609000=");
  a.AppliquerFiltre(true, true, "");
  EXPECT_EQ(visibles(), "601000=310000;320000* 607000=320000 608000= 609000=");
  a.AppliquerFiltre(true, true, "60");
  EXPECT_EQ(visibles(), "601000=310000;320000* 607000=320000 608000= 609000=");
  // The code text narrows the list on top of the two options: 609000 is free, so it still shows
  // with both of them off.
  a.AppliquerFiltre(false, false, "609");
  EXPECT_EQ(visibles(), "609000=");

  // 601000 unticked, 607000 and 608000 ticked, 609000 ticked then unticked: two additions, one removal.
  a.AppliquerFiltre(true, true, "");
  // The bookmarks are taken with both options on, so all four candidates are toggled together:
  // 601000 loses its tick and the three others gain one.
  std::vector<TBookmark> lignes;
  for (a.Candidats.First(); !a.Candidats.Eof(); a.Candidats.Next()) lignes.push_back(a.Candidats.GetBookmark());
  a.Basculer(lignes);
  a.Candidats.Last();
  // An empty list toggles the current row, hence the move to the last one just before. 609000 goes
  // back to unticked.
  a.Basculer({});
  // The differences compare the ticks with the loaded state, not with each toggle made, so 609000,
  // changed twice, is in neither list.
  const TAffectationCompteStock::TDifferences d = a.Differences();
  EXPECT_EQ(d.Ajouts, (std::vector<std::string>{"607000", "608000"}));
  EXPECT_EQ(d.Retraits, std::vector<std::string>{"601000"});
  // Only the links of 310000 are written. The link from 320000 to 601000 must survive, although
  // the same account was removed from this one.
  a.Enregistrer();
  EXPECT_EQ(Lignes("SELECT CPT_CODE, STK_CPT_AFF FROM COMPTE_STOCK ORDER BY CPT_CODE, STK_CPT_AFF"),
            (std::vector<std::string>{"310000|607000", "310000|608000", "320000|601000", "320000|607000"}));
  // Loaded again: the stored ticks.
  a.Charger();
  a.AppliquerFiltre(true, true, "");
  EXPECT_EQ(visibles(), "601000=320000 607000=310000;320000* 608000=310000* 609000=");

  // No candidate is left when every one is ticked and the default filter shows none: filtering is off.
  Sql("DELETE FROM COMPTE WHERE CPT_CODE IN (\"601000\", \"609000\")");
  // Of the remaining accounts only 607000 and 608000 are candidates, and both are now assigned to
  // 310000. The default filter would hide them both.
  TAffectationCompteStock b("310000");
  b.Charger();
  EXPECT_FALSE(b.Candidats.Filtered());
  EXPECT_EQ(b.Candidats.RecordCount(), 2);
}

TEST_F(TablesComptes, RetraitsParLotsDeCentCinquante) {
  std::vector<std::string> codes;
  // Codes run from 600000 to 600319, all of the same length, so the first code of a batch follows
  // from its position.
  for (int i = 0; i < 320; ++i) codes.push_back(Format("6%05d", i));
  const std::vector<std::string> requetes = TAffectationCompteStock::RequetesRetrait("310000", codes);
  ASSERT_EQ(requetes.size(), 3u);
  // Commas occur only between the codes of the IN list, so their number plus one is the size of
  // the batch.
  auto nombre = [](const std::string& r) { return std::count(r.begin(), r.end(), ',') + 1; };
  EXPECT_EQ(nombre(requetes[0]), 150);
  EXPECT_EQ(nombre(requetes[1]), 150);
  EXPECT_EQ(nombre(requetes[2]), 20);
  // The third batch starts at index 300, after two batches of 150, hence 600300. The last 20 codes
  // must not be lost.
  EXPECT_EQ(requetes[2].rfind("DELETE FROM COMPTE_STOCK WHERE CPT_CODE = \"310000\" AND STK_CPT_AFF IN (\"600300\", ", 0), 0u);
  // No code means no statement at all, since an empty IN list would not be valid SQL.
  EXPECT_TRUE(TAffectationCompteStock::RequetesRetrait("310000", {}).empty());
  // Written: the links of the batches all go.
  for (int i = 0; i < 320; ++i) Sql(Format("INSERT INTO COMPTE_STOCK (CPT_CODE, STK_CPT_AFF) VALUES (\"310000\", \"6%05d\")", i));
  for (const std::string& r : requetes) Sql(r);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM COMPTE_STOCK"), std::vector<std::string>{"0"});
}

// ---- Payment-term plans --------------------------------------------------------------------------------------

TEST_F(TablesComptes, PlansDEcheancesDesComptes) {
  // A general account, which must stay out of every list below: cpeTous covers customers and
  // suppliers only.
  Compte("401000", "Général", "G");
  // The four third parties hold the four possible states of the plan: a blank, an empty text, NULL
  // and a real code.
  Compte("CDUPONT", "Dupont", "C", " ", false);
  Compte("CMARTIN", "Martin", "C", "", false);
  Compte("CNUL", "Sans plan", "C");
  Compte("FDURAND", "Durand", "F", "P30", false);
  auto codes = [](TComptesPlanEcheance Comptes, bool Sans) {
    std::string r;
    for (const TComptePlanEcheance& c : ComptesPlanEcheance(Comptes, Sans)) r += (r.empty() ? "" : " ") + c.Code;
    return r;
  };
  EXPECT_EQ(codes(cpeTous, false), "CDUPONT CMARTIN CNUL FDURAND");
  EXPECT_EQ(codes(cpeClients, false), "CDUPONT CMARTIN CNUL");
  EXPECT_EQ(codes(cpeFournisseurs, false), "FDURAND");
  // NULL and the single blank count as having no plan.
  EXPECT_EQ(codes(cpeTous, true), "CDUPONT CNUL");  // an empty text is no blank
  std::unique_ptr<TKELTable> comptes = KELBdd::CreerTable("DB_D_COMPTA", "COMPTE", "CATEG_CPT", true);
  // The result counts the accounts really changed: CABSENT does not exist and is skipped, so three
  // pairs give 2. FDURAND already had P30, which is replaced.
  EXPECT_EQ(AffecterPlanEcheance(*comptes, {{"C", "CDUPONT"}, {"F", "FDURAND"}, {"C", "CABSENT"}}, "P60"), 2);
  EXPECT_EQ(AffecterPlanEcheance(*comptes, {}, "P60"), 0);
  EXPECT_EQ(Lignes("SELECT CPT_CODE, CPT_PEC_CODE FROM COMPTE WHERE CPT_PEC_CODE = \"P60\" ORDER BY CPT_CODE"),
            (std::vector<std::string>{"CDUPONT|P60", "FDURAND|P60"}));
  EXPECT_EQ(codes(cpeTous, true), "CNUL");
  bool commun = false;
  EXPECT_FALSE(SynchroniserPlansEcheanceWeb(true, commun));  // no web copy here
  EXPECT_FALSE(commun);
}

// ---- Alternative excluding-VAT accounts ----------------------------------------------------------------------

TEST_F(TablesComptes, ListeDesComptesHTDUnCompte) {
  Compte("FDUPONT", "Dupont", "F");
  Compte("607000", "Marchandises");
  // With no row yet for the account, the first order is 1.
  EXPECT_EQ(OrdreAjoutHT("FDUPONT"), 1);
  EXPECT_TRUE(InsererCompteReferenceHT("FDUPONT", "607000"));
  EXPECT_FALSE(InsererCompteReferenceHT("FDUPONT", "607000"));  // already there
  EXPECT_FALSE(InsererCompteReferenceHT("FDUPONT", "699999"));  // no such account
  EXPECT_EQ(OrdreAjoutHT("FDUPONT"), 2);                         // every order below 2
  // Inserted directly, to leave gaps in the orders and give frequencies that run against them: 606
  // is at 7 with frequency 1, 622 at 5 with frequency 3.
  for (const auto& [compte, frequence, ordre] : {std::tuple{"606", 1, 7}, std::tuple{"622", 3, 5}})
    Sql(Format("INSERT INTO AUTRE_COMPTE_HT (CPT_CODE, ACH_CPT_CODE, ACH_FREQUENCE, ACH_ORDRE) VALUES (\"FDUPONT\", \"%s\", "
               "%d, %d)",
               compte, frequence, ordre));
  // 1 + 3: the reference account inserted above adds nothing to the sum.
  EXPECT_EQ(SommeFrequencesHT("FDUPONT"), 4);
  EXPECT_EQ(SommeFrequencesHT("FAUTRE"), 0);
  const std::string liste = "SELECT ACH_CPT_CODE, ACH_ORDRE FROM AUTRE_COMPTE_HT WHERE CPT_CODE = \"FDUPONT\" ORDER BY ACH_ORDRE";
  // With true the rows are ranked by falling frequency and numbered from 1: 622 with 3, 606 with
  // 1, then 607000.
  RenumeroterOrdresHT("FDUPONT", true);
  EXPECT_EQ(Lignes(liste), (std::vector<std::string>{"622|1", "606|2", "607000|3"}));
  EXPECT_EQ(OrdreAjoutHT("FDUPONT"), 4);
  // Unlike the insertion of a reference account, this one does not need the account to exist in
  // COMPTE: 611000 was never created. A duplicate is still refused.
  EXPECT_TRUE(AjouterCompteHT("FDUPONT", "611000"));
  EXPECT_FALSE(AjouterCompteHT("FDUPONT", "611000"));
  Sql("UPDATE AUTRE_COMPTE_HT SET ACH_ORDRE = 9 WHERE ACH_CPT_CODE = \"622\"");
  // With false the present order is kept and only the gaps close. 622, moved to 9, comes last and
  // becomes 4, although its frequency is the highest.
  RenumeroterOrdresHT("FDUPONT", false);
  EXPECT_EQ(Lignes(liste), (std::vector<std::string>{"606|1", "607000|2", "611000|3", "622|4"}));
  // The share is rounded to the four decimals of a Currency, and a total of zero gives 0 instead
  // of a division by zero.
  EXPECT_EQ(PourcentageFrequenceHT(1, 3), Currency::DepuisDouble(33.3333));
  EXPECT_EQ(PourcentageFrequenceHT(3, 0), Currency());
  Sql("UPDATE COMPTE SET CPT_COMPTE_REF = \"607000\" WHERE CPT_CODE = \"FDUPONT\"");
  OublierCompteReferenceHT("FDUPONT");
  EXPECT_EQ(Lignes("SELECT CPT_COMPTE_REF FROM COMPTE WHERE CPT_CODE = \"FDUPONT\""), std::vector<std::string>{""});
  ReinitialiserComptesHT("FDUPONT");
  EXPECT_TRUE(Lignes(liste).empty());
}

}  // namespace
}  // namespace kel
