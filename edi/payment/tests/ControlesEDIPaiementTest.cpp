// The EDI-Paiement checks from passing values, one change per case: the message given and whether the run
// goes on; and the questions answered either way.
#include "edi/payment/ControlesEDIPaiement.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kel {
namespace {

// The starting point of the cases: Montant1 equals APayer, so the total raises no question, and
// the SIREN has its nine digits. Fields not set here keep their defaults. A new check that these
// values fail would break the refusal cases as well, so complete them here.
TControleEDIPaiement Valide() {
  TControleEDIPaiement v;
  v.TypGen = "IS";
  v.RefFiscale = "IS1";
  v.PartenaireLibelle = "Relais - SA";
  v.RefEmet = "6034001";
  v.Siren = "123456789";
  v.Montant1 = v.APayer = Currency::DepuisEntier(1500);
  v.Banque1 = 1;
  return v;
}

// What one run showed, with messages and questions kept apart and in the order they came.
struct TEssai {
  bool Resultat;
  std::vector<std::string> Messages, Questions;
};
// Runs the checks with callbacks that record the texts. The same answer is given to all the
// questions of a run, so a case that needs a yes and then a no cannot be written with it.
TEssai Essayer(const TControleEDIPaiement& v, bool Reponse = true) {
  TEssai e;
  e.Resultat = ControlerEDIPaiement(
      v, [&](const std::string& m) { e.Messages.push_back(m); },
      [&](const std::string& q) {
        e.Questions.push_back(q);
        return Reponse;
      });
  return e;
}

// Each case changes the passing values just enough to meet one refusal, then expects a false
// result and that message alone.
TEST(ControlesEDIPaiement, UnRefusParValeur) {
  struct TCas {
    const char* Nom;
    std::function<void(TControleEDIPaiement&)> Changer;
    std::string Message;
  };
  // The "milliard" case raises APayer along with Montant1, so that the range check is met and not
  // the comparison of the total: 1 000 000 000 is one above the limit. "\r" separates the lines of
  // a message.
  const std::vector<TCas> cas = {
      {"aucun destinataire", [](auto& v) { v.DGICochee = false; }, "Attention, aucun destinataire n'a été sélectionné !"},
      {"OGA du dossier omis", [](auto& v) { v.OGAActive = true; v.OGADossier = "OG1"; },
       "Un destinataire OGA a été indiqué dans votre fiche paramétrage du dossier.\rDans cet envoi vers la DGI, vous n'avez "
       "pourtant pas indiqué de destinataire OGA conformément à vos obligations."},
      {"type inconnu", [](auto& v) { v.TypGen = "XX"; }, "Le type de déclaration est incorrect !"},
      {"reference vide", [](auto& v) { v.RefFiscale = " "; }, "Référence d'obligation fiscale non renseignée !"},
      {"partenaire", [](auto& v) { v.PartenaireLibelle = "!!!!! NON RENSEIGNE !!!!!"; }, "Il faut sélectionner un partenaire EDI !"},
      {"chemin", [](auto& v) { v.CheminCreationExiste = false; }, "Le chemin de création du fichier n'existe pas !"},
      {"siren", [](auto& v) { v.Siren = "12345678"; }, "Le numéro de SIREN est incomplet !"},
      {"reference emetteur", [](auto& v) { v.RefEmet = ""; }, "Le numéro de référence émetteur est obligatoire !"},
      {"sans donnees", [](auto& v) { v.DonneesPresentes = false; },
       "Aucune génération de EDI_Paiement n'a été effectuée pour cette période !"},
      {"acompte sans rien", [](auto& v) { v.DonneesATransmettre = false; },
       "Aucune donnée EDI_Paiement à transmettre pour cette période !"},
      {"milliard", [](auto& v) { v.Montant1 = v.APayer = Currency::DepuisEntier(1000000000); },
       "Attention, le(s) montant(s) de votre télérèglement est(sont) invalide(s) !\rLe(s) montant(s) du télérèglement "
       "doi(ven)t être compris entre 0 et 999 999 999."},
      {"negatif", [](auto& v) { v.Montant2 = Currency::DepuisEntier(-1); },
       "Attention, le(s) montant(s) de votre télérèglement est(sont) invalide(s) !\rLe(s) montant(s) du télérèglement "
       "doi(ven)t être compris entre 0 et 999 999 999."},
      {"sans banque", [](auto& v) { v.Banque1 = 0; }, "Attention, vous n'avez pas sélectionné de banque pour le télérèglement"},
  };
  // Without this pass on the unchanged values, a refusal below could come from the base and not
  // from the change.
  EXPECT_TRUE(Essayer(Valide()).Resultat);
  for (const TCas& c : cas) {
    TControleEDIPaiement v = Valide();
    c.Changer(v);
    const TEssai e = Essayer(v);
    EXPECT_FALSE(e.Resultat) << c.Nom;
    // Comparing whole lists also proves that no second message follows the refusal.
    EXPECT_EQ(e.Messages, std::vector<std::string>{c.Message}) << c.Nom;
  }
  // A direct filing has no partner to name; the highest amount allowed passes.
  TControleEDIPaiement v = Valide();
  // The partner label refused in the table above is accepted here because the filing is direct.
  v.EnvoiDirect = true;
  v.PartenaireLibelle = "!!!!! NON RENSEIGNE !!!!!";
  v.Montant1 = v.APayer = Currency::DepuisEntier(999999999);
  EXPECT_TRUE(Essayer(v).Resultat);
}

TEST(ControlesEDIPaiement, QuestionsEtModeSansFenetre) {
  // The total against the amount due, asked either way.
  TControleEDIPaiement v = Valide();
  // 1500 + 10 = 1510 against 1500 due: the wording is "supérieur", and a no stops the run.
  v.Montant2 = Currency::DepuisEntier(10);
  TEssai e = Essayer(v, false);
  EXPECT_FALSE(e.Resultat);
  // An ASSERT, since the next line reads element 0 and would go out of bounds on an empty list.
  ASSERT_EQ(e.Questions.size(), 1u);
  EXPECT_NE(e.Questions[0].find(" €) est supérieur au montant à payer ("), std::string::npos) << e.Questions[0];
  v.Montant2 = Currency();
  // 1500 against 2000 due gets the other wording, and a yes lets the run go on.
  v.APayer = Currency::DepuisEntier(2000);
  e = Essayer(v, true);
  EXPECT_TRUE(e.Resultat);
  EXPECT_NE(e.Questions.at(0).find(" €) ne correspond pas au montant à payer ("), std::string::npos) << e.Questions[0];
  // Nothing to pay: asked for an instalment, not for a TIC return.
  v.Montant1 = v.APayer = Currency();
  // The answer is no, so the false result shows that the question was put.
  EXPECT_FALSE(Essayer(v, false).Resultat);
  v.TypGen = "TIC";
  EXPECT_TRUE(Essayer(v, false).Questions.empty());
  // An earlier payment is said and the run goes on.
  v = Valide();
  v.DejaTeleregle = Currency::DepuisEntier(1500);
  e = Essayer(v);
  EXPECT_TRUE(e.Resultat);
  EXPECT_EQ(e.Messages.size(), 1u);
  // Unattended: entries and amounts are not looked at.
  v = Valide();
  // Two obstacles are set together, unvalidated entries and no bank; the same values then pass
  // once SansFenetre is true, without a question.
  v.TypGen = "TS";
  v.EcrituresNonValidees = true;
  v.Banque1 = 0;
  EXPECT_FALSE(Essayer(v, false).Resultat);
  v.SansFenetre = true;
  e = Essayer(v, false);
  EXPECT_TRUE(e.Resultat);
  EXPECT_TRUE(e.Questions.empty());
  EXPECT_EQ(LigneErreurEDIPaiement("D1", "Le numéro de SIREN est incomplet !"), "[D1] Le numéro de SIREN est incomplet !");
}

}  // namespace
}  // namespace kel
