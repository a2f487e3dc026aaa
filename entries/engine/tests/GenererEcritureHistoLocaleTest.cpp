// The synchronised history-entry generator on a real dossier of each store: temporary codes and amounts of the
// local rows, what it queues and what it never does (due dates, balance movements), the side records with
// their web statements; then the rows a mapper writes, compared column by column with those of the direct
// history generator for the same input, and a second run on a dossier that already holds history entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/memtable/MemTable.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "entries/engine/tests/DossierListesTest.h"
#include "entries/engine/GenererEcritureHisto.h"
#include "entries/engine/GenererEcritureHistoLocale.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"

namespace kel {
namespace {

Currency Montant(double Valeur) { return Currency::DepuisDouble(Valeur); }

// The columns compared between the two generators: every column of the history tables but the codes and the
// mapper's run columns.
constexpr const char* ColonnesEntete =
    "HE_ANNEE, HE_MOIS, HE_MON, JNL_CODE, HE_REF, HE_GED, HE_STATUT, HE_TYPE_FACT, HE_EXT, HE_NOTE, HE_URL, "
    "HE_COL_VAL, HE_COL_SAI, HE_COL_ORG, HE_NUM_FEC, HE_DATE_VAL, HE_DATE_SAI, HE_DATE_ORG, HE_HACHAGE, HE_VERIF, "
    "HE_VERIF_PANIERE";
constexpr const char* ColonnesLigne =
    "HE_REF, HLE_ORDRE, HLE_JOUR, HLE_PIECE, HLE_FACTURE, HLE_LIB, HLE_LET, HLE_LETP1, HLE_LET_PARTIEL, HLE_RAPP, "
    "HLE_DEB_ORG, HLE_CRE_ORG, HLE_DEB_PIV, HLE_CRE_PIV, HLE_TAUX, CPT_CODE, TVA_CODE, HLE_QTE, UN_CODE, HLE_QTE2, "
    "UN_CODE2, HLE_GED, HLE_CHAMP_LIBRE1, HLE_CHAMP_LIBRE2, HLE_DATE_TVA, HLE_DATE_LET, HLE_NOTE, HLE_URL, "
    "HLE_REGL, INR_DAT, HISTO_LIGNE_ECRITURE.JNL_CODE, RBQ_CODE";
constexpr const char* ColonnesAnalytique =
    "HE_REF, HLE_ORDRE, HANA_N1, HANA_N2, HANA_N3, HANA_DEB_ORG, HANA_CRE_ORG, HANA_DEB_PIV, HANA_CRE_PIV, "
    "HANA_QTE, HANA_QTE2";

class GenererEcritureHistoLocale : public TDossierOuvertMagasinTest {
protected:
  void TearDown() override { KelMessageDlg::DefinirRedirectionMessages({}); }

  static TErreurEcriture Ligne(IGenererEcriture& G, uint8_t Jour, const std::string& Compte, double Debit,
                               double Credit, double Taux = 1.0, const std::string& Lib = "Lib") {
    return G.AjouterLigne(Jour, "P", "F", Lib, "AB", true, EncodeDate(2020, 5, 31), EncodeDate(2020, 5, 1),
                          Montant(Debit), Montant(Credit), Compte, 3, 7, 1, 2, 'C', "T20", Montant(1.5), "KG", "471",
                          "G", Taux, EncodeDate(2020, 5, 2), "N", false, "L1", "L2", Montant(2), "L",
                          EncodeDate(2020, 6, 1), "EIC", -1);
  }

  // The same history entries through either generator: a balanced entry in euros with splits and every side
  // record, a foreign-currency entry whose lines have their own rates, an unbalanced one, and a label that
  // holds quotes, a backslash and ";".
  static void Ecrire(IGenererEcriture& G, const std::string& Prefixe) {
    auto& h = dynamic_cast<IGenererEcritureHisto&>(G);
    ASSERT_EQ(G.InitEcriture(2020, 5, 'E', "OD", true, Prefixe + "1", "GED1", TStatutEcriture::tseImport, 2, 9), eeOk);
    const int32_t e1 = G.GetEcriture().ECR_CODE;
    ASSERT_EQ(Ligne(G, 12, "607000", 100.005, 0), eeOk);
    const int32_t l1 = h.GetDerHleCode();
    G.AjouterAnalytique(l1, "S1", "S2", "", "", Montant(60), Currency(), false, Montant(2), Currency());
    G.AjouterAnalytique(l1, "S3", "", "", "", Montant(40.01), Currency(), false, Currency(), Montant(1));
    ASSERT_EQ(Ligne(G, 31, "706000", 0, 100.01, 1.0, "l'a \"b\" \\ ;"), eeOk);
    const int32_t l2 = h.GetDerHleCode();
    G.AjouterAnalytique(l2, "S9", "", "", "", Currency(), Montant(100.01), false, Currency(), Currency());
    G.AjouterEcheance(0, EncodeDate(2020, 6, 1), Montant(100), 0, 0, 0, 'R', false);
    G.AjouterBAPLigneEcriture(0, EncodeDate(2020, 6, 1), "V", false);
    G.AjouterUrlEcriture("u\"1", e1, false);
    G.AjouterUrlLigneEcriture("u2", l2, false);
    G.AjouterNoteEcriture("n1", e1);
    G.AjouterNoteLigneEcriture("n2", l1);
    G.AjouterGEDEcriture("g1", e1, false);
    G.AjouterGEDLigneEcriture("g2", l2, false);
    G.AjouterInfosEcriture(e1, 5, 2020, 6, 30, 2020, 5, 31, 2024, 1, 2, "V", "S", "C");
    EXPECT_EQ(G.Valider(false), eeOk);

    ASSERT_EQ(G.InitEcriture(2021, 2, 'D', "HA", false, Prefixe + "2", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
    ASSERT_EQ(Ligne(G, 30, "607000", 100, 0, 1.10), eeOk);  // the 30th of February: the month's last day
    G.AjouterAnalytique(h.GetDerHleCode(), "D1", "", "", "", Montant(40), Currency(), false, Currency(), Currency());
    ASSERT_EQ(Ligne(G, 3, "401000", 0, 100, 1.25), eeOk);
    G.AjouterAnalytique(h.GetDerHleCode(), "D2", "", "", "", Currency(), Montant(100), false, Currency(), Currency());
    EXPECT_EQ(G.Valider(false), eeOk);

    ASSERT_EQ(G.InitEcriture(2021, 3, 'E', "OD", false, Prefixe + "3", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
    ASSERT_EQ(Ligne(G, 1, "607000", 10, 0), eeOk);
    EXPECT_EQ(G.Valider(false), eeOk);  // unbalanced
  }

  static void ValiderDirect(TGenererEcritureHisto& G) {
    G.ValiderUrls();
    G.ValiderNotes();
    G.ValiderLiensGED();
    G.ValiderInfosEcriture();
  }

  struct TInstantane {
    std::vector<std::string> Entetes, Lignes, Analytique;
    bool operator==(const TInstantane&) const = default;
  };
  // The history rows whose reference starts with Prefixe, codes aside.
  static TInstantane Instantane(const std::string& Prefixe) {
    const std::string filtre = Format("HE_REF LIKE '%s%%'", Prefixe);
    const std::string jointure =
        " FROM HISTO_LIGNE_ECRITURE INNER JOIN HISTO_ECRITURE ON (HISTO_LIGNE_ECRITURE.HE_CODE = HISTO_ECRITURE.HE_CODE)";
    TInstantane i;
    i.Entetes = LignesRequete(Format("SELECT %s FROM HISTO_ECRITURE WHERE %s ORDER BY HE_REF", ColonnesEntete, filtre));
    i.Lignes = LignesRequete(Format("SELECT %s%s WHERE %s ORDER BY HE_REF, HLE_ORDRE", ColonnesLigne, jointure, filtre));
    i.Analytique = LignesRequete(Format("SELECT %s FROM (HISTO_ANALYTIQUE INNER JOIN HISTO_LIGNE_ECRITURE ON "
                                 "(HISTO_ANALYTIQUE.HLE_CODE = HISTO_LIGNE_ECRITURE.HLE_CODE)) INNER JOIN "
                                 "HISTO_ECRITURE ON (HISTO_LIGNE_ECRITURE.HE_CODE = HISTO_ECRITURE.HE_CODE) WHERE %s "
                                 "ORDER BY HE_REF, HLE_ORDRE, HANA_N1",
                                 ColonnesAnalytique, filtre));
    // The references differ by their prefix only. The mapper writes an empty date as the empty date of the
    // dossier (30/12/1899), the direct generator leaves it NULL: both read as no date.
    for (auto* liste : {&i.Entetes, &i.Lignes, &i.Analytique})
      for (std::string& l : *liste) {
        for (size_t p = l.find(Prefixe); p != std::string::npos; p = l.find(Prefixe)) l.erase(p, Prefixe.size());
        for (size_t p = l.find("30/12/1899"); p != std::string::npos; p = l.find("30/12/1899")) l.erase(p, 10);
      }
    return i;
  }
};

// ---- In memory -------------------------------------------------------------------------------------------------

TEST_P(GenererEcritureHistoLocale, CodesTemporairesMontantsEtFilesDAttente) {
  TGenererEcritureHistoLocale g(TModeGenerationEcriture::tmgeMultiEcriture);
  TMemTable& he = g.KbmMemTableHistoEcritureLocal();
  TMemTable& hle = g.KbmMemTableHistoLigneEcritureLocal();
  EXPECT_EQ(hle.IndexName(), "PrimaryKey");

  ASSERT_EQ(g.InitEcriture(2020, 5, 'E', "ZZ", true, "R1", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  const int32_t c = g.GetEcriture().ECR_CODE;
  EXPECT_EQ(c, -3);
  EXPECT_EQ(g.GetDerHleCode(), 0);
  ASSERT_EQ(Ligne(g, 12, "999999", 100, 0), eeOk);
  const int32_t l1 = g.GetDerHleCode();
  ASSERT_EQ(Ligne(g, 12, "F001", 0, 60), eeOk);
  EXPECT_EQ(g.GetDerHleCode(), l1 - 1);
  EXPECT_EQ(g.GetSolde(), Montant(40));
  EXPECT_EQ(g.ObtenirSoldePivot(), Montant(-60));
  EXPECT_EQ(g.Valider(true), eeOk);  // unbalanced, still accepted

  ASSERT_EQ(g.InitEcriture(2021, 2, 'D', "OD", false, "R2", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  EXPECT_EQ(g.GetEcriture().ECR_CODE, c - 1);
  EXPECT_EQ(g.GetSolde(), Currency());
  ASSERT_EQ(Ligne(g, 30, "607000", 100, 0, 1.10), eeOk);
  const int32_t l3 = g.GetDerHleCode();
  EXPECT_EQ(l3, l1 - 2);
  ASSERT_EQ(Ligne(g, 3, "401000", 0, 100, 1.25), eeOk);
  EXPECT_EQ(g.ObtenirSoldePivot(), Montant(-125));
  EXPECT_EQ(g.Valider(false), eeOk);

  EXPECT_EQ(he.RecordCount(), 2);
  ASSERT_EQ(hle.RecordCount(), 4);
  // Lines by code: each entry's order starts at 0; the pivot amounts at each line's own rate.
  std::vector<std::string> lignes;
  for (hle.First(); !hle.Eof(); hle.Next())
    lignes.push_back(Format("%d|%d|%d|%s|%s|%s|%s", hle.FieldByName("HLE_CODE").AsInteger(),
                            hle.FieldByName("HE_CODE").AsInteger(), hle.FieldByName("HLE_ORDRE").AsInteger(),
                            hle.FieldByName("HLE_DEB_PIV").AsString(), hle.FieldByName("HLE_CRE_PIV").AsString(),
                            hle.FieldByName("HLE_TAUX").AsString(), hle.FieldByName("HLE_RAPP").AsString()));
  EXPECT_EQ(lignes, (std::vector<std::string>{
                        Format("%d|%d|1|0|125|1,25|31/05/2020", l3 - 1, c - 1),
                        Format("%d|%d|0|110|0|1,1|31/05/2020", l3, c - 1),
                        Format("%d|%d|1|0|60|1|31/05/2020", l1 - 1, c),
                        Format("%d|%d|0|100|0|1|31/05/2020", l1, c),
                    }));

  // A split of a foreign-currency line: that line's rate and date; the entry's rounding.
  g.AjouterAnalytique(l3, "A", "", "", "", Montant(40.004), Currency(), false, Montant(3), Montant(4));
  g.AjouterAnalytique(l3 - 1, "B", "", "", "", Currency(), Montant(100), false, Currency(), Currency());
  g.AjouterAnalytique(l1, "C", "", "", "", Montant(10), Currency(), false, Currency(), Currency());
  ASSERT_EQ(g.ListeAnalytiqueASynchro.size(), 3u);
  const TAnalytique& a = g.ListeAnalytiqueASynchro[0];
  EXPECT_EQ(a.LE_CODE, l3);
  EXPECT_EQ(a.ANA_DEB, Montant(40));
  EXPECT_EQ(a.ANA_DEB_PIV, Montant(44));
  EXPECT_EQ(a.ANA_CRE_PIV, Currency());
  EXPECT_EQ(a.ANA_QTE2, Montant(4));
  EXPECT_EQ(g.ListeAnalytiqueASynchro[1].ANA_CRE_PIV, Montant(125));
  EXPECT_EQ(g.ListeAnalytiqueASynchro[2].ANA_DEB_PIV, Montant(10));
  // A line that is not held: refused with the direct generator's message, nothing queued.
  for (const int32_t code : {0, l3 - 2, 5})
    EXPECT_EQ(MessageEGestion([&] {
                g.AjouterAnalytique(code, "X", "", "", "", Montant(1), Currency(), false, Currency(), Currency());
              }),
              Format("Ligne d'écriture \"%d\" non trouvée !", code));
  EXPECT_EQ(g.ListeAnalytiqueASynchro.size(), 3u);

  // Never a due date, an approval, a balance movement, nor a line of the current entry.
  g.AjouterEcheance(0, EncodeDate(2021, 3, 1), Montant(100), 0, 0, 0, 'R', false);
  g.AjouterBAPEcheance(0, 0, EncodeDate(2021, 3, 1), "V", false);
  g.AjouterBAPLigneEcriture(0, EncodeDate(2021, 3, 1), "V", false);
  EXPECT_TRUE(g.ListeEcheancesASynchro.empty());
  EXPECT_TRUE(g.ListeBAPsLignesEcrituresASynchro.empty());
  EXPECT_TRUE(g.ListeBalanceASynchro.empty());
  EXPECT_EQ(g.KbmMemTableLigneEcritureLocal().RecordCount(), 0);
}

TEST_P(GenererEcritureHistoLocale, AnnexesDansLesLignesLocalesEtRequetesWeb) {
  TGenererEcritureHistoLocale g;
  ASSERT_EQ(g.InitEcriture(2020, 5, 'E', "OD", false, "R", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  const int32_t e = g.GetEcriture().ECR_CODE;
  ASSERT_EQ(Ligne(g, 1, "607000", 10, 0), eeOk);
  const int32_t l = g.GetDerHleCode();
  g.AjouterUrlEcriture("u\"1\\", e, true);
  g.AjouterGEDEcriture("g1", e, true);
  g.AjouterNoteEcriture("n1", e);
  g.AjouterUrlLigneEcriture("u2", l, true);
  g.AjouterGEDLigneEcriture("g2", l, false);
  g.AjouterNoteLigneEcriture("n2", l);
  g.AjouterInfosEcriture(e, 5, 2020, 6, 30, 0, 5, 31, 2024, 1, 2, "V", "S", "C");
  // Absent codes: no local row changes, the web statement is still queued (with the entry being written).
  g.AjouterUrlEcriture("absente", e - 9, true);
  g.AjouterGEDLigneEcriture("absente", l - 9, true);
  g.AjouterInfosEcriture(e - 9, 1, 2020, 1, 1, 2020, 1, 1, 2020, 1, 1, "X", "X", "X");

  TMemTable& he = g.KbmMemTableHistoEcritureLocal();
  ASSERT_EQ(he.RecordCount(), 1);
  he.First();
  EXPECT_EQ(Format("%s|%s|%s|%s|%s|%s|%s|%s|%s", he.FieldByName("HE_URL").AsString(), he.FieldByName("HE_GED").AsString(),
                   he.FieldByName("HE_NOTE").AsString(), he.FieldByName("HE_NUM_FEC").AsString(),
                   he.FieldByName("HE_COL_VAL").AsString(), he.FieldByName("HE_COL_SAI").AsString(),
                   he.FieldByName("HE_COL_ORG").AsString(), he.FieldByName("HE_DATE_VAL").AsString(),
                   he.FieldByName("HE_DATE_ORG").AsString()),
            "u\"1\\|g1|n1|5|V|S|C|30/06/2020|02/01/2024");
  EXPECT_TRUE(he.FieldByName("HE_DATE_SAI").IsNull());  // a date part missing
  TMemTable& hle = g.KbmMemTableHistoLigneEcritureLocal();
  ASSERT_EQ(hle.RecordCount(), 1);
  hle.First();
  EXPECT_EQ(hle.FieldByName("HLE_URL").AsString() + "|" + hle.FieldByName("HLE_GED").AsString() + "|" +
                hle.FieldByName("HLE_NOTE").AsString(),
            "u2|g2|n2");

  ASSERT_EQ(g.ListeEcritureIVolteASynchro.size(), 3u);
  EXPECT_EQ(g.ListeEcritureIVolteASynchro[0].ECR_CODE, e);
  EXPECT_EQ(g.ListeEcritureIVolteASynchro[0].Requete,
            Format("UPDATE HISTO_ECRITURE SET HE_URL = \"u\"\"1\\\" WHERE (HE_CODE_MDB = ;°£;%d;°£;)", e));
  EXPECT_EQ(g.ListeEcritureIVolteASynchro[1].Requete,
            Format("UPDATE HISTO_ECRITURE SET HE_GED = \"g1\" WHERE (HE_CODE_MDB = ;°£;%d;°£;)", e));
  EXPECT_EQ(g.ListeEcritureIVolteASynchro[2].ECR_CODE, e - 9);
  ASSERT_EQ(g.ListeLigneEcritureIVolteASynchro.size(), 2u);
  EXPECT_EQ(g.ListeLigneEcritureIVolteASynchro[0].ECR_CODE, e);
  EXPECT_EQ(g.ListeLigneEcritureIVolteASynchro[0].Requete,
            Format("UPDATE HISTO_LIGNE_ECRITURE SET HLE_URL = \"u2\" WHERE (HLE_CODE_MDB = ;µ%%;%d;µ%%;)", l));
  EXPECT_EQ(g.ListeLigneEcritureIVolteASynchro[1].ECR_CODE, e);
  EXPECT_EQ(g.ListeLigneEcritureIVolteASynchro[1].Requete,
            Format("UPDATE HISTO_LIGNE_ECRITURE SET HLE_GED = \"absente\" WHERE (HLE_CODE_MDB = ;µ%%;%d;µ%%;)", l - 9));
}

// ---- Through the mapper ----------------------------------------------------------------------------------------

// The direct generator's rows and the mapper's rows for the same input, column by column; then a second run on
// the dossier that holds both.
TEST_P(GenererEcritureHistoLocale, MemesLignesQueLeGenerateurDirectPuisSecondPassage) {
  {
    TGenererEcritureHisto direct;
    Ecrire(direct, "Ref-D-");
    ValiderDirect(direct);
  }
  const TInstantane attendu = Instantane("Ref-D-");
  ASSERT_EQ(attendu.Entetes.size(), 3u);
  ASSERT_EQ(attendu.Lignes.size(), 5u);
  ASSERT_EQ(attendu.Analytique.size(), 5u);

  for (int passage = 0; passage < 2; ++passage) {
    const std::string prefixe = passage == 0 ? "Ref-S-" : "Ref-T-";
    TGenererEcritureHistoLocale g(TModeGenerationEcriture::tmgeMultiEcriture);
    Ecrire(g, prefixe);
    // Synchronous, every entry held.
    g.Synchroniser(false, 0, passage == 1);
    EXPECT_EQ(g.KbmMemTableHistoEcritureLocal().RecordCount(), 0);
    EXPECT_EQ(g.KbmMemTableHistoLigneEcritureLocal().RecordCount(), 0);
    EXPECT_TRUE(g.ListeAnalytiqueASynchro.empty());
    EXPECT_EQ(g.ObtenirAvancementSynchro(0).Etat, TTypeEtatSynchro::ttesTermine);
    const TInstantane obtenu = Instantane(prefixe);
    EXPECT_EQ(obtenu.Entetes, attendu.Entetes) << prefixe;
    EXPECT_EQ(obtenu.Lignes, attendu.Lignes) << prefixe;
    EXPECT_EQ(obtenu.Analytique, attendu.Analytique) << prefixe;
  }
  // Three runs side by side, none touching another's rows; no temporary code or run number left, no balance, no
  // due date, no current entry.
  EXPECT_EQ(Instantane("Ref-D-"), attendu);
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM HISTO_ECRITURE"), std::vector<std::string>{"9"});
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM HISTO_LIGNE_ECRITURE"), std::vector<std::string>{"15"});
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM HISTO_ANALYTIQUE"), std::vector<std::string>{"15"});
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM HISTO_ECRITURE WHERE HE_THREADID <> 0"), std::vector<std::string>{"0"});
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM HISTO_LIGNE_ECRITURE WHERE HLE_THREADID <> 0"),
            std::vector<std::string>{"0"});
  for (const char* table : {"BALANCE", "ECHEANCE", "BAP_BAE", "ECRITURE", "LIGNE_ECRITURE", "ANALYTIQUE"})
    EXPECT_EQ(LignesRequete(Format("SELECT COUNT(*) FROM %s", table)), std::vector<std::string>{"0"}) << table;
}

// The direct generator's history splits, bound to the statement the store keeps, stored as the INSERT's text
// stored them: each split written both ways, then the two rows compared column by column, with the type each
// value is stored as on a file store. Texts with quotes, a backslash or a line break (the text way), amounts
// with and without decimals, a converted pivot, large and tiny amounts, a negative one, no amount at all.
TEST_P(GenererEcritureHistoLocale, AnalytiqueHistoriqueCommeLeTexteDeSonInsertion) {
  TGenererEcritureHisto g;
  ASSERT_EQ(g.InitEcriture(2021, 2, 'D', "HA", false, "Ref-A", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  ASSERT_EQ(Ligne(g, 30, "607000", 100, 0, 1.10), eeOk);
  const int32_t ligne = g.GetDerHleCode();
  struct TCas {
    const char *N1, *N2, *N3;
    double Debit, Credit, Qte, Qte2;
  };
  const TCas cas[] = {
      {"S1", "S2", "S3", 60, 0, 2, 0},
      {"l'a \"b\"", "", "", 0, 100.01, 0, 1.5},
      {"C:\\A", "x\r\ny", "", 40.004, 0, 0, 0},
      {"S4", "", "", 123456789.12, 0, 1e9, 0.0001},
      {"S5", "", "", 0.0001, 0, -3, 0},
      {"S6", "", "", -40.5, 0, 0, 0},
      {"S7", "", "", 0, 0, 0, 0},
  };
  const auto texte = [](const std::string& t) { return KELValSQLJet::Instance().Texte(t); };
  for (const TCas& c : cas) {
    g.AjouterAnalytique(ligne, c.N1, c.N2, c.N3, "", Montant(c.Debit), Montant(c.Credit), false, Montant(c.Qte),
                        Montant(c.Qte2));
    // The text the generator ran before.
    const bool debit = Montant(c.Debit) != Currency();
    const Currency montant = KELFormater::ArrondiMonnetaire(Montant(debit ? c.Debit : c.Credit));
    const Currency pivot = PivotLigneHisto('D', 2021, 2, 30, 1.10, montant);
    const char* cote = debit ? "DEB" : "CRE";
    KELBdd::ExecuterSQL("DB_D_COMPTA",
                        Format("INSERT INTO HISTO_ANALYTIQUE (HANA_N1, HANA_N2, HANA_N3, HANA_%s_ORG, HANA_%s_PIV, "
                               "HLE_CODE, HANA_QTE, HANA_QTE2) VALUES (%s, %s, %s, %s, %s, %d, %s, %s)",
                               cote, cote, texte(c.N1), texte(c.N2), texte(c.N3), KELValSQL::Monnaie(montant),
                               KELValSQL::Monnaie(pivot), ligne, KELValSQL::Monnaie(Montant(c.Qte)),
                               KELValSQL::Monnaie(Montant(c.Qte2))));
  }
  const bool fichier = GetParam() == TMagasin::Jet || GetParam() == TMagasin::SQLite;
  std::string colonnes = "HLE_CODE";
  for (const char* c : {"HANA_N1", "HANA_N2", "HANA_N3", "HANA_DEB_ORG", "HANA_CRE_ORG", "HANA_DEB_PIV", "HANA_CRE_PIV",
                        "HANA_QTE", "HANA_QTE2"})
    colonnes += fichier ? Format(", %s, typeof(%s)", c, c) : Format(", %s", c);
  // Each split's two rows side by side once sorted (the splits differ by their first section).
  std::vector<std::string> lignes = LignesRequete(Format("SELECT %s FROM HISTO_ANALYTIQUE", colonnes));
  ASSERT_EQ(lignes.size(), 2 * std::size(cas));
  std::sort(lignes.begin(), lignes.end());
  for (size_t i = 0; i < std::size(cas); ++i) EXPECT_EQ(lignes[2 * i], lignes[2 * i + 1]);
  // What the rows hold, read as a user reads them.
  EXPECT_EQ(LignesRequete("SELECT HANA_N1, HANA_DEB_ORG, HANA_CRE_ORG, HANA_DEB_PIV, HANA_CRE_PIV, HANA_QTE, HANA_QTE2 "
                          "FROM HISTO_ANALYTIQUE WHERE HANA_N1 IN ('S1', 'S4') ORDER BY HANA_N1"),
            (std::vector<std::string>{"S1|60||66||2|0", "S1|60||66||2|0",
                                      "S4|123456789,12||135802468,03||1000000000|0,0001",
                                      "S4|123456789,12||135802468,03||1000000000|0,0001"}));
  if (fichier)
    EXPECT_EQ(LignesRequete("SELECT typeof(HANA_DEB_ORG), typeof(HANA_DEB_PIV) FROM HISTO_ANALYTIQUE WHERE HANA_N1 = "
                            "'S5' ORDER BY HANA_CODE"),
              (std::vector<std::string>{"real|real", "real|real"}));
}

// One entry at a time, handed over on the mapper's thread: the entry asked for goes, the next one stays held;
// its server code is answered once the mapper has ended.
TEST_P(GenererEcritureHistoLocale, UneEcritureALaFoisSurLeFilDuTraducteur) {
  TGenererEcritureHistoLocale g;
  ASSERT_EQ(g.InitEcriture(2020, 5, 'E', "OD", false, "A", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  const int32_t a = g.GetEcriture().ECR_CODE;
  ASSERT_EQ(Ligne(g, 1, "607000", 10, 0), eeOk);
  g.AjouterAnalytique(g.GetDerHleCode(), "SA", "", "", "", Montant(10), Currency(), false, Currency(), Currency());
  ASSERT_EQ(Ligne(g, 1, "401000", 0, 10), eeOk);
  ASSERT_EQ(g.InitEcriture(2020, 6, 'E', "OD", false, "B", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  ASSERT_EQ(Ligne(g, 2, "607000", 5, 0), eeOk);
  g.AjouterAnalytique(g.GetDerHleCode(), "SB", "", "", "", Montant(5), Currency(), false, Currency(), Currency());

  g.Synchroniser(true, a, false);
  const int32_t serveur = g.ObtenirEcrCodeDistant(a);
  ASSERT_GT(serveur, 0);
  EXPECT_EQ(LignesRequete(Format("SELECT HE_REF FROM HISTO_ECRITURE WHERE HE_CODE = %d", serveur)),
            std::vector<std::string>{"A"});
  EXPECT_EQ(LignesRequete(Format("SELECT HLE_ORDRE, HANA_N1 FROM HISTO_LIGNE_ECRITURE LEFT JOIN HISTO_ANALYTIQUE ON "
                          "(HISTO_LIGNE_ECRITURE.HLE_CODE = HISTO_ANALYTIQUE.HLE_CODE) WHERE HE_CODE = %d ORDER BY "
                          "HLE_ORDRE",
                          serveur)),
            (std::vector<std::string>{"0|SA", "1|"}));
  EXPECT_EQ(g.KbmMemTableHistoEcritureLocal().RecordCount(), 1);
  EXPECT_EQ(g.KbmMemTableHistoLigneEcritureLocal().RecordCount(), 1);
  ASSERT_EQ(g.ListeAnalytiqueASynchro.size(), 1u);
  EXPECT_EQ(g.ListeAnalytiqueASynchro[0].ANA_N1, "SB");

  // Handed over again under the same code: nothing left of A, B stays; B goes with its own code.
  g.Synchroniser(true, a, false);
  EXPECT_EQ(g.KbmMemTableHistoEcritureLocal().RecordCount(), 1);
  const int32_t b = g.GetEcriture().ECR_CODE;
  g.Synchroniser(false, b, false);
  EXPECT_EQ(LignesRequete("SELECT HE_REF FROM HISTO_ECRITURE ORDER BY HE_REF"), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM HISTO_ANALYTIQUE"), std::vector<std::string>{"2"});
  EXPECT_NE(g.ObtenirEcrCodeDistant(b), b);
}

KEL_INSTANCIER_MAGASINS(GenererEcritureHistoLocale);

}  // namespace
}  // namespace kel
