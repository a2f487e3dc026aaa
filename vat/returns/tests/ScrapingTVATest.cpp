// Import of the returns read back from the tax portal on a real dossier: the returns and their boxes as the
// service sends them, a month already taken, the split of a CA3's bases by VAT code, and a text that stops the
// import half-way.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/memtable/MemTable.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "vat/common/LignesCerfaTVA.h"
#include "vat/returns/ScrapingTVA.h"

namespace kel {
namespace {

class ScrapingTVA : public TDossierOuvertTest {
protected:
  ScrapingTVA() {
    Sql("DELETE FROM TVA");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CA3_COL) VALUES (\"N\", 20, \"08\")");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CA3_COL) VALUES (\"R\", 10, \"9B\")");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX) VALUES (\"IC\", 20)");
    Rafraichir(Compta().TableTVA());
  }
  std::vector<std::string> Importer(const std::string& Json) {
    TScrapingTVA s;
    s.ObtenirJSON = [&] { return Json; };
    s.RecupererDeclarations();
    return s.Erreurs;
  }
  static std::string Ca3(const char* Mois, const std::string& Zones) {
    return Format(R"({"Type": "3310CA3", "DateDebut": "2024%s01", "DateDepot": "", "Zones": {%s}})", Mois, Zones);
  }
  // "box code amount" of the split rows of a month, in box order.
  static std::vector<std::string> Ventilation(int Mois) {
    return Lignes(Format("SELECT LCT_REF & \" \" & TVA_CODE & \" \" & SH_MT_SAISIE & \" \" & SH_TAUX FROM (CERFA_TVA INNER JOIN "
                         "LIGNE_CERFA_TVA ON CERFA_TVA.CT_CODE = LIGNE_CERFA_TVA.CT_CODE) INNER JOIN SAISIE_HT ON "
                         "LIGNE_CERFA_TVA.LCT_CODE = SAISIE_HT.LCT_CODE WHERE CT_MOIS = %d ORDER BY LCT_REF, SH_CODE",
                         Mois));
  }
};

TEST(ScrapingTVARegles, FamillesEtZonesCalculees) {
  const struct {
    const char* Type;
    int Famille;
  } familles[] = {{"3310CA3", 0}, {"3310CA3G", 0}, {"3310A", 0}, {"3517SCA12", 1}, {"3517BCA12A", 2}, {"3514", 3}, {"", 3}};
  for (const auto& f : familles) EXPECT_EQ(TScrapingTVA::TypeTVADeclaration(f.Type), f.Famille) << f.Type;
  EXPECT_FALSE(TScrapingTVA::EstZoneSaisie("3310CA3", "28"));
  EXPECT_TRUE(TScrapingTVA::EstZoneSaisie("3310CA3", "G28"));
  EXPECT_FALSE(TScrapingTVA::EstZoneSaisie("3310CA3G", "G28"));
  EXPECT_TRUE(TScrapingTVA::EstZoneSaisie("3310CA3G", "28"));
  EXPECT_TRUE(TScrapingTVA::EstZoneSaisie("3517SCA12", "28"));
  EXPECT_TRUE(TScrapingTVA::EstZoneSaisie("3310CA3", "aa"));
}

TEST_F(ScrapingTVA, DeclarationsEtZones) {
  const std::vector<std::string> erreurs = Importer(
      "[" + Ca3("01", R"("01": "1500", "08": "1500\t300", "28": "1234", "20": "40", "02": "0", "03": "", "04": "\t")") +
      R"(, {"Type": "3310CA3G", "DateDebut": "20240201", "DateDepot": "20240320", "Zones": {}})" +
      R"(, {"Type": "3514", "DateDebut": "20240101", "DateDepot": "", "Zones": {"01": "5"}})" +
      R"(, {"Type": "3525BIS", "DateDebut": "20240301", "DateDepot": "", "Zones": {}}])");
  EXPECT_EQ(erreurs, (std::vector<std::string>{"Déclaration de TVA du 01/2024 ajoutée avec succès",
                                               "Déclaration de TVA du 02/2024 ajoutée avec succès",
                                               "Ventilation automatique : Impossible",
                                               "Impossible d'ajouter la déclaration de TVA du 01/2024 car elle existe déjà",
                                               "Déclaration de TVA du 03/2024 ajoutée avec succès"}));
  EXPECT_EQ(Lignes("SELECT CT_ANNEE & \"/\" & CT_MOIS & \" \" & CT_TRANSMIS & CT_GROUPE & CT_ACOMPTE & CT_SCRAPING_TVA & "
                   "\" \" & CT_ASSUJETTI FROM CERFA_TVA ORDER BY CT_MOIS"),
            (std::vector<std::string>{"2024/1 0001 0", "2024/2 1101 0", "2024/3 0011 0"}));
  // The imported return counts among the periodic returns: its declared VAT is read.
  std::unique_ptr<TMemTable> declaree = ObtenirTVADeclaree(1, EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 31));
  ASSERT_EQ(declaree->RecordCount(), 1);
  declaree->First();
  EXPECT_EQ(declaree->FieldByName("CT_HT").AsCurrency(), Currency::DepuisEntier(1500));
  // An operations box is a base, a tab splits base and tax, another box is a tax, a computed box is written at
  // 0; "0", empty and a lone tab write nothing.
  EXPECT_EQ(Lignes("SELECT LCT_REF & \" \" & LCT_HT & \" \" & LCT_TVA FROM LIGNE_CERFA_TVA ORDER BY LCT_REF"),
            (std::vector<std::string>{"01 1500.0 0.0", "08 1500.0 300.0", "20 0.0 40.0", "28 0.0 0.0"}));
  EXPECT_EQ(Ventilation(1), std::vector<std::string>{"01 N 1500.0 20.0"});
  // The group return came without boxes: nothing to split, and no box to mark.
  EXPECT_EQ(ChargerErreursScraping(), std::set<int32_t>{});
}

TEST_F(ScrapingTVA, VentilationDesBases) {
  Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CPT_COLLECTEE) VALUES (\"EX\", 0, \"ONI\")");
  Rafraichir(Compta().TableTVA());
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CA3, TVA_CODE) VALUES (\"607900\", \"Achats UE\", \"B2\", \"IC\")");
  const struct {
    const char* Mois;
    const char* Zones;
    std::vector<std::string> Ventilation;
    const char* Erreur;
  } cas[] = {
      // Two operations and two rates: nothing to tell which goes with which.
      {"01", R"("01": "1000", "02": "500", "08": "1000\t0", "9B": "500\t0")", {}, "Ventilation automatique : Impossible"},
      // One rate line: each operations line on its code.
      {"02", R"("01": "1000", "02": "500", "08": "1500\t0")", {"01 N 1000.0 20.0", "02 N 500.0 20.0"}, nullptr},
      // One operations line: one row per rate line.
      {"03", R"("01": "1500", "08": "1000\t0", "9B": "500\t0")", {"01 N 1000.0 20.0", "01 R 500.0 10.0"}, nullptr},
      {"04", R"("01": "1000", "08": "900\t0")", {},
       "Ventilation automatique : Le total des bases hors taxes ligne 08 à 14 doit être égal au total des opérations "
       "imposables ligne 01 à 3B"},
      // Negative bases are not compared.
      {"05", R"("01": "50", "08": "-100\t0")", {"01 N -100.0 20.0"}, nullptr},
      // An intra-community line takes the code of the accounts kept on it, and the lines after it keep it.
      {"06", R"("01": "1000", "B2": "300", "02": "200", "08": "1500\t0")",
       {"01 N 1000.0 20.0", "02 IC 200.0 20.0", "B2 IC 300.0 20.0"}, nullptr},
      {"07", R"("01": "1000", "E1": "200", "08": "1000\t0")", {"01 N 1000.0 20.0", "E1 EX 200.0 0.0"}, nullptr},
      {"08", R"("01": "1000", "P1": "1000\t0")", {},
       "Ventilation automatique : Référence \"P1\" introuvable dans le paramétrage de TVA ou mal paramétrée."},
      {"09", R"("01": "1000", "A4": "100", "08": "1100\t0")", {},
       "Ventilation automatique : Le paramétrage des comptes HT actuel ne permet pas la récupération des codes de TVA "
       "autoliquidée."},
  };
  std::string json = "[";
  for (const auto& c : cas) json += std::string(json.size() > 1 ? "," : "") + Ca3(c.Mois, c.Zones);
  const std::vector<std::string> erreurs = Importer(json + "]");
  std::set<int32_t> echecs;
  for (const auto& c : cas) {
    const int mois = std::stoi(c.Mois);
    EXPECT_EQ(Ventilation(mois), c.Ventilation) << c.Mois;
    if (c.Erreur != nullptr) {
      const std::string succes = Format("Déclaration de TVA du %s/2024 ajoutée avec succès", c.Mois);
      bool trouve = false;
      for (size_t i = 0; i + 1 < erreurs.size(); ++i) trouve = trouve || (erreurs[i] == succes && erreurs[i + 1] == c.Erreur);
      EXPECT_TRUE(trouve) << c.Mois;
      echecs.insert(std::stoi(Lignes(Format("SELECT CT_CODE FROM CERFA_TVA WHERE CT_MOIS = %d", mois)).at(0)));
    }
  }
  // A failed split leaves the return and its boxes, and the assistant finds it.
  EXPECT_EQ(ChargerErreursScraping(), echecs);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM CERFA_TVA"), std::vector<std::string>{"9"});
}

TEST_F(ScrapingTVA, TexteIncorrectArreteLImport) {
  // A text that is no JSON is refused whole.
  std::vector<std::string> erreurs = Importer("[" + Ca3("02", R"("01": "1000")") + R"(, {"Type": "3310CA3", "DateDebut": "2024)");
  ASSERT_EQ(erreurs.size(), 2u);
  EXPECT_EQ(erreurs[0], "Erreur lors de la récupération des déclarations de TVA : ");
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM CERFA_TVA"), std::vector<std::string>{"0"});
  // A bad value stops the import at its return.
  const struct {
    const char* Suite;
    const char* Message;
  } cas[] = {{R"({"Type": "3310CA3", "DateDebut": "20240301", "Zones": {"01": "12x"}})",
              "Le montant \"12x\" de la case 01 n'est pas un nombre !"},
             {R"({"Type": "3310CA3", "DateDebut": "2024", "Zones": {}})",
              "La date de début \"2024\" de la déclaration n'est pas correcte !"}};
  for (const auto& c : cas) {
    Sql("DELETE FROM LIGNE_CERFA_TVA");
    Sql("DELETE FROM SAISIE_HT");
    Sql("DELETE FROM CERFA_TVA");
    erreurs = Importer("[" + Ca3("02", R"("01": "1000,50", "08": "1000.50\t200.10")") + "," + c.Suite +
                       R"(, {"Type": "3310CA3", "DateDebut": "20240401", "Zones": {}}])");
    EXPECT_EQ(erreurs, (std::vector<std::string>{"Déclaration de TVA du 02/2024 ajoutée avec succès",
                                                 "Erreur lors de la récupération des déclarations de TVA : ", c.Message}));
    // The return before the fault stays whole; the faulty one leaves nothing, those after it are not read.
    EXPECT_EQ(Lignes("SELECT CT_MOIS FROM CERFA_TVA"), std::vector<std::string>{"2"}) << c.Suite;
    EXPECT_EQ(Lignes("SELECT LCT_REF & \" \" & LCT_HT FROM LIGNE_CERFA_TVA ORDER BY LCT_REF"),
              (std::vector<std::string>{"01 1000.5", "08 1000.5"}));
  }
  // A user who gave up the retrieval imports nothing and is told nothing.
  EXPECT_TRUE(Importer("").empty());
}

}  // namespace
}  // namespace kel
