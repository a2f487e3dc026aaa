// The distribution of one stored settlement line on a real CA3 dossier: the line read or missing, the default
// row, the calculated columns (plain, intra-community, a closed rate), the remainder and the total questions, the
// row checks, the storing (with its receipt twin) and a failed store that keeps the line's earlier rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dossier/tests/DossierOuvertTest.h"
#include "entries/engine/GenererEcriture.h"
#include "foundation/Format.h"
#include "foundation/FormatSettings.h"
#include "foundation/log/EGestion.h"
#include "vat/receipts/RepartitionReglementTVA.h"
#include "vat/receipts/RepartitionTVAEncais.h"

namespace kel {
namespace {

Currency Eur(double v) { return Currency::DepuisDouble(v); }

class RepartitionReglement : public TDossierOuvertTest {
protected:
  RepartitionReglement() {
    Sql("DELETE FROM TVA");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CPT_COLLECTEE, TVA_CA3_COL) VALUES (\"TN\", 20, \"445710\", \"08\")");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CPT_DEDUCTIBLE, TVA_CA3_DED) VALUES (\"TD\", 20, \"445660\", \"20\")");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_DATE_VALIDITE, TVA_CPT_COLLECTEE) VALUES (\"VX\", 19.6, "
        "DATESERIAL(2013, 12, 31), \"445710\")");
    Compte("706000", "G", "", "E", "TN", "A1");
    Compte("604000", "G", "", "E", "TD", "B2");
    Compte("C001", "C", "706000", "E");
    Compte("C002", "C", "", "E");
    Compte("F001", "F", "604000", "E");
    Compte("512000", "G", "", "D");
    Sql("UPDATE COMPTE SET CPT_INTRA_COMM = TRUE WHERE CPT_CODE = \"F001\"");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"BQ\", \"Banque\", 3)");
    Rafraichir(Compta().TableCOMPTE());
    Rafraichir(Compta().TableTVA());
    Rafraichir(Compta().TableJOURNAL());
  }
  static void Compte(const std::string& Code, const std::string& Categ, const std::string& Ref, const std::string& Type,
                     const std::string& CodeTVA = "", const std::string& Ca3 = "") {
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COMPTE_REF, CPT_TYPE_TVA, TVA_CODE, CPT_CA3, CPT_COL) "
               "VALUES (\"%s\", \"Compte %s\", \"%s\", \"%s\", \"%s\", \"%s\", \"%s\", FALSE)",
               Code, Code, Categ, Ref, Type, CodeTVA, Ca3));
  }
  // A stored settlement of Montant on Compte (the bank on the other side); its line's code.
  static int32_t Reglement(const std::string& Compte, double Montant, bool Client = true) {
    TGenererEcriture g;
    EXPECT_EQ(g.InitEcriture(2024, 3, 'E', "BQ", false, "REG", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
    const Currency m = Eur(Montant);
    EXPECT_EQ(g._AjouterLigne(15, "P1", "", "Banque", Client ? m : Currency(), Client ? Currency() : m, "512000", "", 1.0, 0,
                              'R', Currency(), "", "", "", false, Currency(), "", ""),
              eeOk);
    EXPECT_EQ(g._AjouterLigne(15, "P1", "", "Facture 12", Client ? Currency() : m, Client ? m : Currency(), Compte, "", 1.0,
                              0, 'R', Currency(), "", "", "", false, Currency(), "", ""),
              eeOk);
    EXPECT_EQ(g.Valider(false), eeOk);
    return g.LLignes(1).LE_CODE;
  }
  static TLigneRepartReglement Ligne(const std::string& Op, const std::string& Code, double Ttc) {
    TLigneRepartReglement l;
    l.Operation = Op;
    l.CodeTVA = Code;
    l.MtTTC = Eur(Ttc);
    return l;
  }
};

TEST_F(RepartitionReglement, LigneLueOuIntrouvable) {
  const int32_t le = Reglement("C001", 1000);
  TRepartitionReglementTVA r;
  r.ChargerLigne(le, TTypeTVAEncaissDecaiss::tedEncaissement);
  EXPECT_EQ(r.CptCode, "C001");
  EXPECT_EQ(r.Solde, Eur(-1000));
  EXPECT_EQ(r.Description(), "Règlement \"P1\" du 15/03/2024 concernant \"Facture 12\" pour un montant de 1 000,00");
  // The default row from the pre-tax account's settings.
  bool automatique = true;
  r.ChargerLignes(true, automatique);
  EXPECT_TRUE(automatique);
  const std::vector<TLigneTVARepart> lignes = LireTableTVARepart();
  ASSERT_EQ(lignes.size(), 1u);
  EXPECT_EQ(lignes[0].Operation, "A1 - Ventes, prestations de services");
  EXPECT_EQ(lignes[0].MtTTC, Eur(1000));
  // No pre-tax account: no row, and the automatic mode is left.
  TRepartitionReglementTVA sans;
  sans.ChargerLigne(Reglement("C002", 50), TTypeTVAEncaissDecaiss::tedEncaissement);
  sans.ChargerLignes(true, automatique);
  EXPECT_FALSE(automatique);
  EXPECT_TRUE(LireTableTVARepart().empty());
  // A line gone: the message names the kind and the code, and the line is forgotten.
  try {
    r.ChargerLigne(999999, TTypeTVAEncaissDecaiss::tedDecaissement);
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_EQ(e.Message(), "Erreur lors de l'appel de la répartition de la TVA sur Décaissement: Ligne d'écriture 999999 "
                           "introuvable.");
  }
  EXPECT_EQ(r.LeCode, -1);
  EXPECT_TRUE(r.CptCode.empty());
}

// Without stored rows, the invoice whose amount is the settlement's gives the distribution; the lettering's
// invoices are taken as given.
TEST_F(RepartitionReglement, RepriseDesFactures) {
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"VT\", \"Ventes\", 2)");
  Compte("445710", "G", "", "D");
  Rafraichir(Compta().TableJOURNAL());
  Rafraichir(Compta().TableCOMPTE());
  TGenererEcriture g;
  ASSERT_EQ(g.InitEcriture(2024, 2, 'E', "VT", false, "FAC", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  ASSERT_EQ(g._AjouterLigne(10, "F12", "", "Facture", Eur(1200), Currency(), "C001", "", 1.0, 0, 'R', Currency(), "", "", "",
                            false, Currency(), "", ""),
            eeOk);
  ASSERT_EQ(g._AjouterLigne(10, "F12", "", "Facture", Currency(), Eur(1000), "706000", "TN", 1.0, 0, 'R', Currency(), "", "",
                            "", false, Currency(), "", ""),
            eeOk);
  ASSERT_EQ(g._AjouterLigne(10, "F12", "", "Facture", Currency(), Eur(200), "445710", "", 1.0, 0, 'R', Currency(), "", "",
                            "", false, Currency(), "", ""),
            eeOk);
  ASSERT_EQ(g.Valider(false), eeOk);
  const int32_t facture = g.LLignes(0).LE_CODE;
  bool automatique = true;
  TRepartitionReglementTVA r;
  r.ChargerLigne(Reglement("C001", 1200), TTypeTVAEncaissDecaiss::tedEncaissement);
  r.ChargerLignes(true, automatique);
  std::vector<TLigneTVARepart> lignes = LireTableTVARepart();
  ASSERT_EQ(lignes.size(), 1u);
  EXPECT_EQ(lignes[0].MtTTC, Eur(1200));
  EXPECT_EQ(lignes[0].LeCodeSrc, facture);
  // Another amount: no invoice matches, the row of the settings.
  TRepartitionReglementTVA autre;
  autre.ChargerLigne(Reglement("C001", 700), TTypeTVAEncaissDecaiss::tedEncaissement);
  autre.ChargerLignes(true, automatique);
  lignes = LireTableTVARepart();
  ASSERT_EQ(lignes.size(), 1u);
  EXPECT_EQ(lignes[0].LeCodeSrc, -1);
  // Named by the lettering, paid by several settlements: the settlement's share.
  autre.AvecFacturesLettrage = autre.FaireRepartDepuisLettrage = autre.ModeMultiReglt = true;
  autre.LstLeCodeFacture = {facture};
  autre.ChargerLignes(true, automatique);
  lignes = LireTableTVARepart();
  ASSERT_EQ(lignes.size(), 1u);
  EXPECT_EQ(lignes[0].MtTTC, Eur(700));
  EXPECT_EQ(lignes[0].LeCodeSrc, facture);
}

TEST_F(RepartitionReglement, ColonnesCalculees) {
  TRepartitionReglementTVA r;
  r.ChargerLigne(Reglement("C001", 1000), TTypeTVAEncaissDecaiss::tedEncaissement);
  struct {
    const char* Code;
    double Ttc, Taux, Ht, Tva;
  } cas[] = {{"TN", 1000, 20, 833.33, 166.67},
             {"TN=20,00", 1000, 20, 833.33, 166.67},  // picked from the list: cut back to its code
             {"VX", 1000, 0, 1000, 0},                // a rate closed before the settlement
             {"ZZ", 500, 0, 500, 0}};                 // a code not in the table
  for (const auto& c : cas) {
    TLigneRepartReglement l = Ligne("A1", c.Code, c.Ttc);
    r.Calculer(l);
    EXPECT_EQ(l.Taux, Eur(c.Taux)) << c.Code;
    EXPECT_EQ(l.MtHT, Eur(c.Ht)) << c.Code;
    EXPECT_EQ(l.MtTVA, Eur(c.Tva)) << c.Code;
  }
  TLigneRepartReglement choisie = Ligne("A1", "VX=19,60", 100);
  r.Calculer(choisie);
  EXPECT_EQ(choisie.CodeTVA, "VX");
  EXPECT_EQ(choisie.DateTaux, EncodeDate(2013, 12, 31));
  // A source line that no longer exists.
  TLigneRepartReglement source = Ligne("A1", "TN", 100);
  source.LeCodeSrc = 888888;
  EXPECT_THROW(r.Calculer(source), EGestion);
  // Intra-community payment: the pre-tax amount is the whole payment, the self-assessed VAT on top.
  TRepartitionReglementTVA intra;
  intra.ChargerLigne(Reglement("F001", 1000, false), TTypeTVAEncaissDecaiss::tedDecaissement);
  TLigneRepartReglement l = Ligne("20", "TD", 1000);
  intra.Calculer(l);
  EXPECT_EQ(l.MtHT, Eur(1000));
  EXPECT_EQ(l.MtTVA, Eur(200));
}

TEST_F(RepartitionReglement, ControlesDeLigneEtDuTotal) {
  TRepartitionReglementTVA r;
  r.ChargerLigne(Reglement("C001", 1000), TTypeTVAEncaissDecaiss::tedEncaissement);
  struct {
    const char *Op, *Code;
    double Ttc;
    const char* Message;
    int Colonne;
  } cas[] = {{"", "TN", 10, "Veuillez renseigner un code opération.", 0},
             {"Z9", "TN", 10,
              "Le code opération Z9 n'est pas valide. Veuillez choisir une valeur qui soit dans la liste proposée.", 0},
             {"A1", "", 10, "Veuillez renseigner un code TVA.", 1},
             {"A1", "QQ", 10, "Le code TVA QQ n'est pas valide. Veuillez choisir une valeur qui soit dans la liste proposée.", 1},
             {"A1", "TN", 0, "Veuillez renseigner un montant.", 3}};
  for (const auto& c : cas) {
    TLigneRepartReglement l = Ligne(c.Op, c.Code, c.Ttc);
    int colonne = -1;
    EXPECT_EQ(r.ControlerLigne(l, colonne), c.Message);
    EXPECT_EQ(colonne, c.Colonne) << c.Message;
  }
  // A code that passes becomes its label.
  TLigneRepartReglement a1 = Ligne("a1", "TN", 10);
  int colonne = -1;
  EXPECT_EQ(r.ControlerLigne(a1, colonne), "");
  EXPECT_EQ(a1.Operation, "A1 - Ventes, prestations de services");
  // The total: the amounts in the user's decimal separator.
  const char separateur = FormatSettings().DecimalSeparator;
  FormatSettings().DecimalSeparator = ',';
  EXPECT_EQ(r.QuestionTotal({Ligne("A1", "TN", 600)}),
            "Le montant initial (1000,00) n'est pas complètement réparti.\r\nVoulez-vous continuer ?");
  EXPECT_EQ(r.QuestionTotal({Ligne("A1", "TN", 600), Ligne("A1", "TN", 500)}),
            "Attention le montant de la répartition (1100,00) est supérieur au réglement (1000,00). \r\nVoulez-vous continuer ?");
  EXPECT_EQ(r.QuestionTotal({Ligne("A1", "TN", 600), Ligne("A1", "TN", 400)}), "");
  FormatSettings().DecimalSeparator = separateur;
  EXPECT_EQ(r.Reste({Ligne("A1", "TN", 600)}), Eur(400));
}

TEST_F(RepartitionReglement, EnregistrementEtEchec) {
  TRepartitionReglementTVA r;
  const int32_t le = Reglement("C001", 1000);
  r.ChargerLigne(le, TTypeTVAEncaissDecaiss::tedEncaissement);
  r.Enregistrer({Ligne("A1 - Ventes, prestations de services", "TN", 600), Ligne("A1", "", 400)});
  EXPECT_EQ(Lignes("SELECT LTE_OP, TVA_CODE, LTE_MT FROM LIGNE_TVA_ENCAISSEMENT WHERE LE_CODE = " + std::to_string(le)),
            std::vector<std::string>{"A1|TN|600"});
  EXPECT_TRUE(r.PresenceLignes());
  // A write failing half-way keeps the rows the line had.
  Sql("INSERT INTO LIGNE_TVA_ENCAISSEMENT (LE_CODE, LTE_OP, TVA_CODE, LTE_MT) VALUES (99, \"08\", \"TN\", 300)");
  Sql("CREATE UNIQUE INDEX UNIQUE_REPART ON LIGNE_TVA_ENCAISSEMENT (LTE_OP, TVA_CODE, LTE_MT)");
  EXPECT_ANY_THROW(r.Enregistrer({Ligne("A1", "TN", 700), Ligne("08", "TN", 300)}));
  EXPECT_EQ(Lignes("SELECT LE_CODE, LTE_MT FROM LIGNE_TVA_ENCAISSEMENT ORDER BY LE_CODE"),
            (std::vector<std::string>{std::to_string(le) + "|600", "99|300"}));
  // Intra-community payment: the payment row and its receipt twin.
  TRepartitionReglementTVA intra;
  const int32_t lf = Reglement("F001", 1000, false);
  intra.ChargerLigne(lf, TTypeTVAEncaissDecaiss::tedDecaissement);
  intra.Enregistrer({Ligne("20 - Autres biens et services", "TD", 1000)});
  const std::string ou = " WHERE LE_CODE = " + std::to_string(lf);
  EXPECT_EQ(Lignes("SELECT LTD_OP, TVA_CODE, LTD_MT, LTD_OP_IC FROM LIGNE_TVA_DECAISSEMENT" + ou),
            std::vector<std::string>{"20|TD|1000|B2"});
  EXPECT_EQ(Lignes("SELECT LTE_OP, TVA_CODE, LTE_MT FROM LIGNE_TVA_ENCAISSEMENT" + ou), std::vector<std::string>{"B2|TD|1000"});
}

}  // namespace
}  // namespace kel
