// The transfer of deposit slips into entries on a real dossier (Jet files): the entry of a slip, the checks
// that stop everything, the lettering of each payment with its invoices, the VAT split of receipts taxed on
// receipts, and a failing slip that leaves no half entry while the slips before it stay done.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "entries/engine/GenererEcriture.h"
#include "entries/forms/FenetresSaisie.h"
#include "entries/forms/TransfertBordereau.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"

namespace kel {
namespace {

class TransfertBordereau : public TDossierOuvertTest {
protected:
  TransfertBordereau() {
    KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { Messages.push_back(m); });
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_CF0) VALUES ('BQ', 'Banque', 3, '512000')");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_CF0) VALUES ('VT', 'Ventes', 1, '')");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_CF0) VALUES ('B2', 'Sans compte', 3, '')");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_CF0) VALUES ('B3', 'Compte absent', 3, '512999')");
    for (const char* c : {"512000|Banque", "411001|Dupont", "411002|Martin"}) {
      const std::string s = c;
      Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES ('" + s.substr(0, 6) + "', '" + s.substr(7) + "', FALSE)");
    }
    KELBdd::RafraichirTables({Compta().TableJOURNAL(), Compta().TableCOMPTE()});
  }
  ~TransfertBordereau() override { KelMessageDlg::DefinirRedirectionMessages(nullptr); }

  struct TLB {
    const char* Compte;
    const char* Tireur;
    const char* Payeur;
    double Montant;
    const char* Factures;
  };
  static void Bordereau(int Code, const char* Jnl, const std::vector<TLB>& Lignes, bool Select = true, const char* Type = "C") {
    Sql(Format("INSERT INTO BORDEREAU (BOR_CODE, BOR_TYPE, BOR_MON, BOR_PIECE, BOR_DATE, JNL_CODE, BOR_SELECT) VALUES (%d, '%s', 'E', 'RC%d', "
               "DATESERIAL(2024, 3, 5), '%s', %s)",
               Code, Type, Code, Jnl, Select ? "TRUE" : "FALSE"));
    for (const TLB& l : Lignes)
      Sql(Format("INSERT INTO LIGNE_BORDEREAU (BOR_CODE, CPT_CODE, LB_TIREUR, LB_PAYEUR, LB_PIECE, LB_MONTANT, LB_LE_CODE) VALUES (%d, '%s', '%s', "
                 "'%s', 'CH', %.2f, '%s')",
                 Code, l.Compte, l.Tireur, l.Payeur, l.Montant, l.Factures));
  }
  // An invoice of the sales journal: its customer line LeCode debited.
  static void Facture(int LeCode, const char* Compte, double Montant) {
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON, JNL_CODE, ECR_EIC) VALUES (%d, 2024, 2, 'E', 'VT', 0)", LeCode));
    Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_PIECE, LE_LIB, LE_DEB_PIV, LE_CRE_PIV, LE_DEB_ORG, "
               "LE_CRE_ORG) VALUES (%d, %d, 0, 10, '%s', 'F', 'Facture', %.2f, 0, %.2f, 0)",
               LeCode, LeCode, Compte, Montant, Montant));
  }
  static std::vector<std::string> LignesEcriture(int32_t Ecr) {
    return Lignes(Format("SELECT CPT_CODE, LE_LIB, LE_DEB_ORG, LE_CRE_ORG, LE_REGL, LE_JOUR FROM LIGNE_ECRITURE WHERE ECR_CODE = %d ORDER BY LE_ORDRE",
                         Ecr));
  }
  static std::string Lettre(int LeCode) { return Lignes(Format("SELECT LE_LET, LE_LET_PARTIEL FROM LIGNE_ECRITURE WHERE LE_CODE = %d", LeCode)).at(0); }
  std::vector<std::string> Messages;
};

// 100, 200 and 300 give three credits labelled issuer " - " bank and a debit of 600 on the bank account; the
// slip goes, the one not selected stays; then the piece number leads the labels once asked.
TEST_F(TransfertBordereau, UneEcritureParBordereau) {
  Bordereau(1, "BQ", {{"411001", "Dupont", "BNP", 100, ""}, {"411002", "Martin", "CIC", 200, ""}, {"411001", "Dupont", "LCL", 300, ""}});
  Bordereau(2, "BQ", {{"411002", "Martin", "CIC", 50, ""}}, false);
  TTransfertBordereau t;
  std::vector<std::pair<int, int>> avance;
  ASSERT_EQ(t.Executer([&](int f, int n) { avance.emplace_back(f, n); }), TTransfertBordereau::TIssue::Fait);
  ASSERT_EQ(t.Ecritures().size(), 1u);
  EXPECT_EQ(Lignes(Format("SELECT ECR_ANNEE, ECR_MOIS, JNL_CODE FROM ECRITURE WHERE ECR_CODE = %d", t.Ecritures()[0])),
            std::vector<std::string>{"2024|3|BQ"});
  EXPECT_EQ(LignesEcriture(t.Ecritures()[0]),
            (std::vector<std::string>{"411001|Dupont - BNP|0|100|R|5", "411002|Martin - CIC|0|200|R|5", "411001|Dupont - LCL|0|300|R|5",
                                      "512000|Bd rem chèques|600|0|R|5"}));
  EXPECT_EQ(avance, (std::vector<std::pair<int, int>>{{1, 1}}));
  EXPECT_EQ(Lignes("SELECT BOR_CODE FROM BORDEREAU"), std::vector<std::string>{"2"});
  EXPECT_EQ(Lignes("SELECT BOR_CODE FROM LIGNE_BORDEREAU"), std::vector<std::string>{"2"});

  Sql("UPDATE BORDEREAU SET BOR_SELECT = TRUE, BOR_TYPE = 'E'");
  t.Concatener = true;
  ASSERT_EQ(t.Executer(), TTransfertBordereau::TIssue::Fait);
  EXPECT_EQ(LignesEcriture(t.Ecritures().at(0)), (std::vector<std::string>{"411002|RC2 - Martin - CIC|0|50|R|5", "512000|Bd rem espèces|50|0|R|5"}));
  EXPECT_EQ(t.Executer(), TTransfertBordereau::TIssue::AucunBordereau);
  EXPECT_EQ(Messages, std::vector<std::string>{"Aucune écriture à générer !"});
}

// Every check of every selected slip listed, and no entry at all while one fails.
TEST_F(TransfertBordereau, ControlesAvantToute) {
  Parametre("PAR_ED_DEF", Variant(EncodeDate(2024, 3, 31)));
  Bordereau(1, "BQ", {{"411001", "Dupont", "BNP", 100, ""}});
  Bordereau(2, "ZZ", {{"411001", "Dupont", "BNP", 100, ""}});
  Bordereau(3, "VT", {{"411001", "Dupont", "BNP", 100, ""}});
  Bordereau(4, "B2", {{"999999", "Dupont", "BNP", 100, ""}});
  Bordereau(5, "B3", {{"411001", "Dupont", "BNP", 100, ""}});
  TTransfertBordereau t;
  EXPECT_EQ(t.Executer(), TTransfertBordereau::TIssue::Refuse);
  const std::string dateDef = "La date du bordereau ne peut être inférieure à la date d'édition définitive !";
  EXPECT_EQ(t.Erreurs().Liste().Lignes(),
            (std::vector<std::string>{dateDef, dateDef, "Le journal est inexistant !", dateDef, "Le journal doit-être un journal de trésorerie !",
                                      "Le compte fréquent 0 du Journal VT doit-être renseigné !", dateDef,
                                      "Le compte fréquent 0 du Journal B2 doit-être renseigné !", "Le compte 999999 est inexistant !", dateDef,
                                      "Le compte 512999 est inexistant !"}));
  EXPECT_TRUE(Lignes("SELECT ECR_CODE FROM ECRITURE").empty());
  EXPECT_EQ(Lignes("SELECT BOR_CODE FROM BORDEREAU ORDER BY BOR_CODE").size(), 5u);
  // The edition date alone on the good slip: still nothing.
  Sql("DELETE FROM BORDEREAU WHERE BOR_CODE > 1");
  EXPECT_EQ(t.Executer(), TTransfertBordereau::TIssue::Refuse);
  EXPECT_EQ(t.Erreurs().Liste().Lignes(), std::vector<std::string>{dateDef});
  Parametre("PAR_ED_DEF", Variant(EncodeDate(2024, 2, 29)));
  EXPECT_EQ(t.Executer(), TTransfertBordereau::TIssue::Fait);
}

// 150 against invoices of 100 and 50 is lettered with them; 120 against 200 only partially, and only where the
// dossier allows it; each payment letters its own invoices under its own code.
TEST_F(TransfertBordereau, LettrageDesPaiements) {
  for (const char* partiel : {"N", "O"}) {
    Parametre("PAR_LET_PARTIEL", Variant(std::string(partiel)));
    Sql("DELETE FROM LIGNE_ECRITURE");
    Sql("DELETE FROM ECRITURE");
    Facture(501, "411001", 100);
    Facture(502, "411001", 50);
    Facture(503, "411002", 200);
    Bordereau(1, "BQ", {{"411001", "Dupont", "BNP", 150, "501; 502"}, {"411002", "Martin", "CIC", 120, "503"}});
    EXPECT_TRUE(TTransfertBordereau::LettragePropose());
    TTransfertBordereau t;
    ASSERT_EQ(t.Executer(), TTransfertBordereau::TIssue::Fait) << partiel;
    const std::vector<std::string> paiements =
        Lignes(Format("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE ECR_CODE = %d AND LE_CRE_ORG > 0 ORDER BY LE_ORDRE", t.Ecritures().at(0)));
    ASSERT_EQ(paiements.size(), 2u);
    const std::string complet = Lettre(501);
    EXPECT_NE(complet.substr(0, complet.find('|')), "") << partiel;
    EXPECT_EQ(Lettre(502), complet);
    EXPECT_EQ(Lettre(StrToInt(paiements[0])), complet);
    if (std::string(partiel) == "O") {
      const std::string p = Lettre(503);
      EXPECT_NE(p.substr(0, p.find('|')), "");
      EXPECT_NE(p, complet);
      EXPECT_EQ(Lettre(StrToInt(paiements[1])), p);
    } else {
      EXPECT_EQ(Lettre(503).substr(0, 1), "|") << Lettre(503);
      EXPECT_EQ(Lettre(StrToInt(paiements[1])).substr(0, 1), "|");
    }
  }
  // Without the box, nothing is lettered.
  Sql("UPDATE LIGNE_ECRITURE SET LE_LET = '', LE_LET_PARTIEL = FALSE");
  Bordereau(2, "BQ", {{"411001", "Dupont", "BNP", 150, "501;502"}});
  TTransfertBordereau t;
  t.Lettrage = false;
  ASSERT_EQ(t.Executer(), TTransfertBordereau::TIssue::Fait);
  EXPECT_EQ(Lettre(501).substr(0, 1), "|");
}

// The second slip fails on its invoice list: its entry is cancelled whole and it stays with its lines; the first
// slip's entry and its deletion stay.
TEST_F(TransfertBordereau, EchecDansUnBordereau) {
  Bordereau(1, "BQ", {{"411001", "Dupont", "BNP", 100, ""}});
  Bordereau(2, "BQ", {{"411002", "Martin", "CIC", 200, ""}, {"411002", "Martin", "CIC", 300, "12;x"}});
  TTransfertBordereau t;
  EXPECT_ANY_THROW(t.Executer());
  ASSERT_EQ(t.Ecritures().size(), 1u);
  EXPECT_EQ(Lignes("SELECT ECR_CODE FROM ECRITURE"), std::vector<std::string>{std::to_string(t.Ecritures()[0])});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE"), std::vector<std::string>{"2"});
  EXPECT_EQ(Lignes("SELECT BOR_CODE FROM BORDEREAU"), std::vector<std::string>{"2"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_BORDEREAU WHERE BOR_CODE = 2"), std::vector<std::string>{"2"});
}

// The VAT windows of the transfer, noting what they were asked.
class TFenetresTVABordereau : public TFenetresSaisieAbsentes {
public:
  bool Disponible(TFenetre Fenetre) const override {
    return Fenetre == fsRepartitionTVAEncaissement || Fenetre == fsVisuTVAEncaissement;
  }
  bool RepartirTVAReglementFactures(IGenererEcriture& GenEcr, int32_t NumLgn, const std::vector<int32_t>& Factures) override {
    std::string liste;
    for (int32_t f : Factures) liste += " " + std::to_string(f);
    const TLigneEcriture l = GenEcr.LLignes(NumLgn);
    Ouvertes.push_back("répartition " + Trim(l.CPT_CODE) + " " + FloatToStrFixe(l.LE_CRE_ORG.EnDouble(), 2) + liste);
    return true;
  }
  void VisualiserTVAEcriture(int32_t EcrCode, const std::string& JnlCode) override {
    // The entry is stored when it is shown.
    Ouvertes.push_back("vue " + JnlCode + " " +
                       std::to_string(KELBdd::CompterNbEnregRequete("DB_D_COMPTA", Format("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE ECR_CODE = %d", EcrCode))));
  }
  std::vector<std::string> Ouvertes;
};

// A receipt on a customer account taxed on receipts, in a dossier keying its customers' receipts, has its VAT split
// over the invoices it settles (or none), before the entry is stored; the entry's settlements are shown after,
// unless the dossier splits automatically. Other lines, or a dossier not keying receipts, split nothing.
TEST_F(TransfertBordereau, RepartitionTVASurEncaissements) {
  auto fenetres = std::make_shared<TFenetresTVABordereau>();
  DefinirFenetresSaisie(fenetres);
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_TYPE_TVA) VALUES ('C001', 'Client', FALSE, 'E')");
  KELBdd::RafraichirTables({Compta().TableCOMPTE()});
  Facture(501, "C001", 100);
  const struct {
    bool Encaissements, Auto;
    std::vector<std::string> Ouvertes;
  } cas[] = {{true, false, {"répartition C001 100,00 501", "répartition C001 30,00", "vue BQ 4"}},
             {true, true, {"répartition C001 100,00 501", "répartition C001 30,00"}},
             {false, false, {}}};
  for (const auto& c : cas) {
    SCOPED_TRACE(std::to_string(c.Encaissements) + std::to_string(c.Auto));
    Parametre("PAR_SAISIE_ENC_CLIENT", Variant(c.Encaissements));
    Parametre("PAR_REP_AUTO", Variant(c.Auto));
    fenetres->Ouvertes.clear();
    Bordereau(1, "BQ", {{"C001", "Client", "BNP", 100, "501"}, {"411001", "Dupont", "BNP", 50, ""}, {"C001", "Client", "CIC", 30, ""}});
    TTransfertBordereau t;
    t.Lettrage = false;
    ASSERT_EQ(t.Executer(), TTransfertBordereau::TIssue::Fait);
    EXPECT_EQ(fenetres->Ouvertes, c.Ouvertes);
  }
  DefinirFenetresSaisie(nullptr);
}

TEST_F(TransfertBordereau, ReglagesEtListeDeFactures) {
  TTransfertBordereau::EcrireConcatener(true);
  EXPECT_TRUE(TTransfertBordereau::LireConcatener());
  TTransfertBordereau::EcrireConcatener(false);
  EXPECT_FALSE(TTransfertBordereau::LireConcatener());
  Bordereau(1, "BQ", {{"411001", "Dupont", "BNP", 100, ""}});
  EXPECT_FALSE(TTransfertBordereau::LettragePropose());
  EXPECT_EQ(CodesFacturesBordereau(" 12 ;;7;"), (std::vector<int32_t>{12, 7}));
  EXPECT_TRUE(CodesFacturesBordereau("").empty());
  EXPECT_ANY_THROW(CodesFacturesBordereau("3;a"));
}

}  // namespace
}  // namespace kel
