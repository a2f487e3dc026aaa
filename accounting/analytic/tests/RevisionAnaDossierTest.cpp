// The analytic revision's section list and marks on a real dossier, on the stores of each program: the
// sections listed up to the revised period's end with their balances of N, N-1, N-2 and after the exercise,
// the revision and supervision marks set, refused, read back and removed together; the progress texts.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "accounting/analytic/RevisionAnalytique.h"
#include "accounting/analytic/tests/AnalytiqueDossierTest.h"
#include "foundation/KELFormater.h"

namespace kel {
namespace {

class RevisionAnaDossier : public AnalytiqueDossier {
protected:
  void SetUp() override {
    AnalytiqueDossier::SetUp();
    Parametre("PAR_NIV_ANA", 1);
    Parametre("PAR_DEB_EX1", VarDate{EncodeDate(2023, 1, 1)});
    Parametre("PAR_FIN_EX1", VarDate{EncodeDate(2023, 12, 31)});
    Parametre("PAR_DEB_EX2", VarDate{EncodeDate(2022, 1, 1)});
    Parametre("PAR_FIN_EX2", VarDate{EncodeDate(2022, 12, 31)});
    for (const auto& [s, lib] : {std::pair{"A", "Agence"}, {"B", "Bureau"}, {"C", "Chantier"}}) Section(s, "", "", lib);
    Compte("601000", "");
    Ligne(1, "601000", 2024, 2, 5, 100, 0);
    Ligne(2, "601000", 2024, 1, 9, 0, 40);
    Ligne(3, "601000", 2025, 2, 1, 15, 0);  // after the exercise: C has nothing else
    Split(1, "A", 60, 0);
    Split(1, "B", 40, 0);
    Split(2, "A", 0, 40);
    Split(3, "A", 10, 0);
    Split(3, "C", 5, 0);
    Histo(1, 2023, 6, "A", 7, 0);
    Histo(2, 2022, 3, "A", 0, 2);
    Histo(3, 2020, 3, "B", 9, 0);  // in no exercise known
  }
  static void Histo(int Code, int Annee, int Mois, const char* N1, double D, double C) {
    Sql(Format("INSERT INTO HISTO_ECRITURE (HE_CODE, JNL_CODE, HE_ANNEE, HE_MOIS) VALUES (%d, 'OD', %d, %d)", Code,
               Annee, Mois));
    Sql(Format("INSERT INTO HISTO_LIGNE_ECRITURE (HLE_CODE, HE_CODE, CPT_CODE, HLE_JOUR) VALUES (%d, %d, '601000', 1)",
               Code, Code));
    Sql(Format("INSERT INTO HISTO_ANALYTIQUE (HLE_CODE, HANA_N1, HANA_N2, HANA_N3, HANA_DEB_PIV, HANA_CRE_PIV) VALUES "
               "(%d, '%s', '', '', %s, %s)",
               Code, N1, KELValSQL::Double(D).c_str(), KELValSQL::Double(C).c_str()));
  }
  static TListeSectionsRevAna Charger() {
    return ChargerSectionsRevAna(EncodeDate(2024, 12, 31), ChargerSoldesAnterieursAna());
  }
  // "code|label|mark|collab|superv|debit|credit|balance|N-1|N-2|N+1" per section.
  static std::vector<std::string> Texte(const TListeSectionsRevAna& l) {
    std::vector<std::string> t;
    const auto m = [](Currency v) { return KELFormater::Nombre(v, ktcMonnetaire); };
    for (const TSectionRevAna& s : l.Sections)
      t.push_back(s.N1 + "|" + s.Lib + "|" + s.Rev + "|" + s.CodeCollab + "|" + s.Superv + "|" + m(s.Debit) + "|" +
                  m(s.Credit) + "|" + m(s.Solde) + "|" + m(s.SoldeNm1) + "|" + m(s.SoldeNm2) + "|" + m(s.SoldeNp1));
    return t;
  }
  static std::vector<std::string> Marques() {
    return Lignes("SELECT SECR_N1, SECR_COLL, SECR_SUPERV FROM SECTION_ANA_REV ORDER BY SECR_N1");
  }
};

TEST_P(RevisionAnaDossier, SectionsEtSoldes) {
  // C's postings all lie after the period's end: not listed; A's after the exercise make its N+1 balance.
  EXPECT_EQ(Texte(Charger()), (std::vector<std::string>{"A|Agence||||60,00|40,00|20,00|7,00|-2,00|10,00",
                                                        "B|Bureau||||40,00|0,00|40,00|0,00|0,00|0,00"}));
  // Without an exercise N-1 nothing is read from the archive.
  Parametre("PAR_DEB_EX1", VarDate{0});
  EXPECT_EQ(Texte(Charger()), (std::vector<std::string>{"A|Agence||||60,00|40,00|20,00|0,00|0,00|10,00",
                                                        "B|Bureau||||40,00|0,00|40,00|0,00|0,00|0,00"}));
  // An earlier end leaves out what follows it.
  EXPECT_EQ(Texte(ChargerSectionsRevAna(EncodeDate(2024, 1, 31), {})),
            std::vector<std::string>{"A|Agence||||0,00|40,00|-40,00|0,00|0,00|10,00"});
}

TEST_P(RevisionAnaDossier, MarquesDeRevisionEtDeSupervision) {
  TListeSectionsRevAna l = Charger();
  ASSERT_EQ(l.Sections.size(), 2u);
  BasculerRevisionAna(l, 0, true, "JD");
  BasculerRevisionAna(l, 0, true, "XX");  // already revised: nothing written
  EXPECT_EQ(Marques(), std::vector<std::string>{"A|JD|"});
  // Supervision needs the revision first.
  EXPECT_FALSE(BasculerSupervisionAna(l, 1, true, "PM"));
  EXPECT_TRUE(BasculerSupervisionAna(l, 0, true, "PM"));
  EXPECT_TRUE(BasculerSupervisionAna(l, 0, true, "PM"));
  EXPECT_EQ(l.NbRev, 1);
  EXPECT_EQ(l.NbSuperv, 1);
  // Read again from the dossier.
  l = Charger();
  EXPECT_EQ(Texte(l)[0], "A|Agence|X|JD|PM|60,00|40,00|20,00|7,00|-2,00|10,00");
  EXPECT_EQ(l.NbRev, 1);
  EXPECT_EQ(l.NbSuperv, 1);
  // Unrevising drops the supervision with it; removing a mark that is not there changes nothing.
  BasculerRevisionAna(l, 0, false, "JD");
  BasculerRevisionAna(l, 1, false, "JD");
  EXPECT_TRUE(Marques().empty());
  EXPECT_EQ(l.NbRev, 0);
  EXPECT_EQ(l.NbSuperv, 0);
  EXPECT_EQ(Texte(l)[0], "A|Agence||||60,00|40,00|20,00|7,00|-2,00|10,00");
}

TEST_P(RevisionAnaDossier, GrandLivreDUneSection) {
  if (Lignes("SELECT JNL_CODE FROM JOURNAL WHERE JNL_CODE = 'OD'").empty())
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_TYPE) VALUES ('OD', 'Divers', 'O')");
  Sql("UPDATE LIGNE_ECRITURE SET LE_GED = 'GED-12', LE_PIECE = 'P1', LE_LIB = 'Achat' WHERE LE_CODE = 1");
  Sql("UPDATE LIGNE_ECRITURE SET LE_PIECE = 'P2', LE_LIB = 'Avoir' WHERE LE_CODE = 2");
  const auto texte = [](const std::vector<TMouvementRevAna>& v) {
    std::vector<std::string> t;
    for (const TMouvementRevAna& m : v)
      t.push_back(Format("%d|%s|%s|%s|%s|%s", m.ECode, DateToStr(m.Date).c_str(), m.Piece.c_str(),
                         KELFormater::Nombre(m.DebPiv - m.CrePiv, ktcMonnetaire).c_str(),
                         KELFormater::Nombre(m.Solde, ktcMonnetaire).c_str(), m.Ged ? "*" : ""));
    return t;
  };
  // N: the live postings up to the period's end in date order, the running balance from zero.
  std::vector<TMouvementRevAna> n = ChargerMouvementsRevAna("A", "", "", 0, EncodeDate(2024, 12, 31));
  EXPECT_EQ(texte(n), (std::vector<std::string>{"2|09/01/2024|P2|-40,00|-40,00|", "1|05/02/2024|P1|60,00|20,00|*"}));
  // Sorted otherwise, the balance follows the new order.
  std::swap(n[0], n[1]);
  CalculerSoldesMouvementsRevAna(n);
  EXPECT_EQ(texte(n), (std::vector<std::string>{"1|05/02/2024|P1|60,00|60,00|*", "2|09/01/2024|P2|-40,00|20,00|"}));
  // N-1: the archived postings of that exercise only.
  EXPECT_EQ(texte(ChargerMouvementsRevAna("A", "", "", 1, EncodeDate(2024, 12, 31))),
            std::vector<std::string>{"1|01/06/2023||7,00|7,00|"});
  // The balances of N to N-4.
  const TListeSectionsRevAna l = Charger();
  const auto soldes = SoldesPeriodesRevAna(l.Sections[0], ChargerSoldesAnterieursAna());
  std::vector<std::string> lus;
  for (const auto& p : soldes)
    lus.push_back(KELFormater::Nombre(p[0], ktcMonnetaire) + "|" + KELFormater::Nombre(p[1], ktcMonnetaire) + "|" +
                  KELFormater::Nombre(p[2], ktcMonnetaire));
  EXPECT_EQ(lus, (std::vector<std::string>{"60,00|40,00|20,00", "7,00|0,00|7,00", "0,00|2,00|-2,00", "0,00|0,00|0,00",
                                           "0,00|0,00|0,00"}));
  // A posting copied into its account's computed notes, twice: each note its own key.
  TransfererNoteCalculeeRevAna(n[0], "JD");
  TransfererNoteCalculeeRevAna(n[1], "JD");
  EXPECT_EQ(Lignes("SELECT NCC_CODE, CPT_CODE, NCC_TXT, NCC_FORMULE, NCC_COL, NCC_EXE FROM NOTES_CAL_COMPTE ORDER BY "
                   "NCC_CODE"),
            (std::vector<std::string>{"1|601000|05/02/2024 OD P1 Achat|60,00|JD|0",
                                      "2|601000|09/01/2024 OD P2 Avoir|-40,00|JD|0"}));
}

// "Avancé" of the ledger page: every line of the posting's entry in key order, and the split of one line
// with its sections' labels; a line without split gives none.
TEST_P(RevisionAnaDossier, EcritureEtVentilationDUneLigne) {
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_PIECE, LE_LIB, LE_DEB_PIV, "
      "LE_CRE_PIV, LE_DEB_ORG, LE_CRE_ORG) VALUES (9, 1, 2, '401000', 5, 'P1', 'Fournisseur', 0, 100, 0, 100)");
  std::vector<std::string> lignes;
  for (const TLigneEcritureRevAna& l : ChargerLignesEcritureRevAna(1))
    lignes.push_back(Format("%d|%d|%s|%s|%s|%s|%s", l.LeCode, l.Jour, l.Cpt.c_str(), l.Lib.c_str(),
                            KELFormater::Nombre(l.CrePiv, ktcMonnetaire).c_str(),
                            KELFormater::Nombre(l.DebOrg, ktcMonnetaire).c_str(),
                            KELFormater::Nombre(l.CreOrg, ktcMonnetaire).c_str()));
  EXPECT_EQ(lignes, (std::vector<std::string>{"1|5|601000||0,00|100,00|0,00", "9|5|401000|Fournisseur|100,00|0,00|100,00"}));
  EXPECT_TRUE(ChargerLignesEcritureRevAna(99).empty());
  std::vector<std::string> ventilation;
  for (const TVentilationRevAna& v : ChargerVentilationLigneRevAna(1))
    ventilation.push_back(v.N1 + "|" + v.Lib + "|" + KELFormater::Nombre(v.Montant, ktcMonnetaire));
  ASSERT_EQ(ventilation.size(), 2u);
  EXPECT_EQ(ventilation[0].substr(0, 2) + ventilation[0].substr(ventilation[0].rfind('|')), "A||60,00");
  EXPECT_NE(ventilation[1].find("Bureau"), std::string::npos);
  EXPECT_EQ(ChargerVentilationLigneRevAna(2).at(0).Montant, Currency::DepuisEntier(-40));
  EXPECT_TRUE(ChargerVentilationLigneRevAna(9).empty());
}

KEL_INSTANCIER_MAGASINS(RevisionAnaDossier);

TEST(RevisionAna, TextesDAvancement) {
  for (const auto& [n, total, supervision, texte, pourcentage] :
       {std::tuple{1, 10, false, "1 section révisée sur 10", "(10%)"},
        std::tuple{3, 10, true, "3 sections supervisées sur 10", "(30%)"},
        std::tuple{2, 3, false, "2 sections révisées sur 3", "(67%)"},
        std::tuple{0, 0, true, "0 section supervisée sur 0", "(0%)"}}) {
    EXPECT_EQ(TexteAvancementAna(n, total, supervision), texte);
    EXPECT_EQ(PourcentageAvancementAna(n, total), pourcentage) << texte;
  }
}

}  // namespace
}  // namespace kel
