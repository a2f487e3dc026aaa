// The rules of the integration settings and the split windows: the split parameters' stored text, the
// windows' refusals, the auxiliary convention of the account column, and the row check, the day pairing and
// the copy of a firm rule on the open dossier.
#include <gtest/gtest.h>

#include "accounting/bank/ParamKELBanque.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"

namespace kel {
namespace {

// A rule is stored as one text, its six fields joined by semicolons. A semicolon typed inside a
// field must be encoded first ("COM;" is stored as "COM£¤"), or reading the text back would shift
// every field after it.
TEST(ParamRegle, TexteStockeEtPointVirgule) {
  TParamRegle p{EncoderPointVirgule("COM;"), "", "Libellé", EncoderPointVirgule("Frais; banque"), "627000", " "};
  const std::string t = p.Ecrire();
  EXPECT_EQ(t, "COM£¤;;Libellé;Frais£¤ banque;627000; ");
  const TParamRegle l = TParamRegle::Lire(t);
  // Lire only splits the text: the field comes back still encoded, and decoding it is left to the
  // caller. The separator here is a single space, which must survive the round trip untrimmed.
  EXPECT_EQ(DecoderPointVirgule(l.MotCleC), "COM;");
  EXPECT_EQ(l.Separateur, " ");
  TParamRegle4 q;
  q.ZoneRecherche = "Libellé complémentaire";
  q.MotCle[0] = "LOYER";
  q.Cpt[0] = "613";
  q.Separateur = ",";
  const std::string texte = q.Ecrire();
  EXPECT_EQ(TParamRegle4::Lire(texte).Ecrire(), texte);
  // Sixteen semicolons make seventeen fields although only four are filled: empty fields keep
  // their place, since the text is read by position.
  EXPECT_EQ(std::count(texte.begin(), texte.end(), ';'), 16);
  EXPECT_EQ(TParamRegle4::Lire("").MotCle[4], "");
}

TEST(ParamRegle, RefusDesFenetres) {
  EXPECT_EQ(ControlerParamRegle(re1, {"COM", "", "Libellé", "", "627", ""}), "");
  // A single space counts as not filled in. The check does not stop at the first missing field; it
  // joins one message per field, each closed by a line end.
  EXPECT_EQ(ControlerParamRegle(re2, {" ", "", "", "", "", ""}),
            "Le mot clé de la la commission doit être renseigné\r\nLe mot clé du montant brut doit être renseigné\r\n"
            "La zone de recherche doit être spécifiée\r\nLe compte doit être renseigné\r\n");
  EXPECT_EQ(ControlerParamRegle(re3, {"", "BRUT", "Libellé", "", "627", ""}), "");
  TParamRegle4 q;
  EXPECT_EQ(ControlerParamRegle4(q), "Vous devez renseigner au moins une ligne !");
  q.MotCle[0] = "A";
  q.Cpt[0] = "613";
  EXPECT_EQ(ControlerParamRegle4(q), "");  // no label needed
  q.Lib[3] = "seul";
  EXPECT_EQ(ControlerParamRegle4(q), "Certaines lignes sont partiellements renseignées !");
}

TEST(ParamRegle, ConventionAuxiliaire) {
  // Only the keys 0 and 9 are converted. Under '1' they give C and F, under '2' the reverse, with
  // the digit kept behind the letter; 'C' and 'F' work the same way but drop the digit. Another
  // key, such as 4, or an unknown convention gives the key back as typed.
  const struct {
    char Val, Touche;
    const char* Attendu;
  } cas[] = {{'1', '0', "C0"}, {'1', '9', "F9"}, {'2', '0', "F0"}, {'2', '9', "C9"}, {'C', '0', "C"},
             {'C', '9', "F"},  {'F', '0', "F"},  {'F', '9', "C"},  {'X', '0', "0"},  {'1', '4', "4"}};
  for (const auto& c : cas) EXPECT_EQ(ConventionAuxiliaire(c.Val, c.Touche), c.Attendu) << c.Val << c.Touche;
}

class ParamBanque : public TDossierOuvertTest {
protected:
  ParamBanque() {
    // The duplicate check compares a rule with the stored ones, so rows left in either table would
    // change the expected messages.
    Sql("DELETE FROM KEL_BANQUE_PARAM");
    Sql("DELETE FROM KEL_BANQUE_PARAM", "DB_C_COMPTA");
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"4110000000\", \"Clients\", TRUE)");
    // With accounts of ten characters, "606" is completed to "6060000000" and "411" becomes the
    // collective account inserted just above.
    Parametre("PAR_LONG_CPT", Variant(int64_t(10)));
  }
  static TRegleBanque Regle(const std::string& Cpt, const std::string& Lib = "*EDF*") {
    TRegleBanque r;
    r.Cpt = Cpt;
    r.Lib = Lib;
    return r;
  }
};

TEST_F(ParamBanque, ControleDesComptes) {
  const struct {
    const char* Compte;
    bool Dossier;
    const char* Message;
    const char* Ecrit;
  } cas[] = {
      {"", true, "Veuillez renseigner le numéro de compte en engagement !", ""},
      {"606", true, "", "6060000000"},
      {"CDUPONT", true, "", "CDUPONT"},
      {"#IGNORER", true, "", "#IGNORER"},
      {"60612345678", true, "Le numéro de compte en engagement est trop long !", "60612345678"},
      {"6A", true, "Le numéro de compte engagement est incorrect !", "6A"},
      {"A1", true, "", "A1"},
      {"6", false, "Le numéro de compte engagement est incorrect !", "6"},
      {"6061234567890", false, "Le numéro de compte en engagement est trop long !", "6061234567890"},
      {"C1234567890123", false, "Le numéro de compte en engagement est trop long !", "C1234567890123"},
      {"411", true, "Vous ne pouvez pas affecter un compte collectif comme compte en engagement !", "4110000000"},
  };
  // The check writes the completed account back into the rule, so each case needs a fresh one.
  // Completion comes before the collective test: "411" is refused as "4110000000". On the firm's
  // side nothing is completed, and "6" alone is refused.
  for (const auto& c : cas) {
    TRegleBanque r = Regle(c.Compte);
    const TRefusRegle refus = ControlerRegleBanque(r, c.Dossier);
    EXPECT_EQ(refus.Message, c.Message) << c.Compte;
    EXPECT_EQ(r.Cpt, c.Ecrit) << c.Compte;
  }
}

TEST_F(ParamBanque, CriteresJoursEtDoublons) {
  TRegleBanque r = Regle("606", "");
  EXPECT_EQ(ControlerRegleBanque(r, true).Message,
            "Veuillez renseigner au moins un paramètre (libellé,montant ou code opération) !");
  r.Mt = StrToCurr("12,345");
  r.JourMin = 5;
  EXPECT_EQ(ControlerRegleBanque(r, true).Message, "");
  // Passing the check also normalises the rule: a first day without a last one gives the range 5
  // to 5, and 12,345 is rounded to 12,35.
  EXPECT_EQ(r.JourMax, 5);
  EXPECT_EQ(r.Mt, StrToCurr("12,35"));
  EnregistrerRegleBanque(r, true);
  TRegleBanque meme = Regle("606", "");
  meme.Mt = StrToCurr("12,35");
  meme.JourMax = 5;
  EXPECT_EQ(ControlerRegleBanque(meme, true).Message, "Ce paramétrage existe déjà !");
  // The row itself is not its own duplicate.
  EXPECT_EQ(ControlerRegleBanque(r, true).Message, "");
  TRegleBanque j = Regle("606");
  j.JourMin = 32;
  EXPECT_EQ(ControlerRegleBanque(j, true).Message, "Le jour de début ne peut être suppérieur à 31 !");
}

TEST_F(ParamBanque, CopieAuDossier) {
  TRegleBanque f = Regle("627", "*FRAIS*");
  f.CptDepRec = "627";
  f.CopierLib = true;
  EnregistrerRegleBanque(f, false);
  std::string message;
  EXPECT_TRUE(CopierRegleAuDossier(f, message));
  EXPECT_EQ(message, "La règle a bien été copiée !");
  EXPECT_FALSE(CopierRegleAuDossier(f, message));
  EXPECT_EQ(message, "Ce paramétrage existe déjà !");
  // The copy carries the account and the label pattern but neither the expenses and receipts
  // account nor the copy-label flag, which were both set on the firm's rule. The account stays
  // "627", not completed to ten characters.
  EXPECT_EQ(Lignes("SELECT KEL_PARAM_CPT, KEL_PARAM_CPT_DEP_REC, KEL_PARAM_LIB, KEL_PARAM_COPIER_LIB FROM KEL_BANQUE_PARAM"),
            std::vector<std::string>{"627||*FRAIS*|False"});
  TRegleBanque sans = Regle("", "*X*");
  EXPECT_FALSE(CopierRegleAuDossier(sans, message));
  EXPECT_EQ(message, "Aucun compte engagement renseigné !");
}

}  // namespace
}  // namespace kel
