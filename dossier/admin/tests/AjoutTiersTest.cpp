// The third party from a SIREN on the open dossier "D1": the register asked on the tests' HTTPS platform
// (an answer, an empty one, a failure), the account proposed from the name in the candidates' order, a
// company taken with its texts cut by characters, the checks of OK and the recording, an update keeping the
// NIC and street number.
#include <gtest/gtest.h>

#include "dossier/admin/AjoutTiers.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "platformlink/tests/OutilsPlateformeWebTest.h"

using namespace kel;

namespace {

class AjoutTiers : public TDossierOuvertTest {
protected:
  static void Compte(const std::string& Code, const std::string& Libelle, const std::string& Ref = "") {
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COMPTE_REF) VALUES ('" + Code + "', '" + Libelle + "', '" +
        Code.substr(0, 1) + "', '" + Ref + "')");
  }
  static std::string Propose(const std::string& Nom, const std::string& Racine = "F") {
    TInfosTiers t;
    t.RaisonSociale = Nom;
    TRegleAjoutTiers::ProposerCompte(t, Racine);
    return t.NomCompte + (t.LibelleCompte.empty() ? "" : "|" + t.LibelleCompte + "|" + t.CompteHT);
  }
};

TEST_F(AjoutTiers, RegistreInterrogeSurLaPlateforme) {
  test::TPlateformeWebTest plateforme;
  TKELInfoApiEntreprise api(plateforme.Adresse());
  EXPECT_EQ(api.ModeAcces(), aaWEB);
  plateforme.RepondreToujours(200, R"([{"RaisonSociale":"ACME","Ville":"Lyon","APE":"6201Z"}])");
  const TArrayOfInfosEntreprise r = api.RecupererInfosEntreprise("123456789");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].RaisonSociale, "ACME");
  EXPECT_TRUE(api.MessageErreurRecuperation().empty());
  plateforme.RepondreToujours(500, "panne", "text/plain");
  EXPECT_TRUE(api.RecupererInfosEntreprise("123456789").empty());
  EXPECT_FALSE(api.MessageErreurRecuperation().empty());  // the banner's cause, kept for the report
}

TEST_F(AjoutTiers, CompteProposeDansLOrdreDesCandidats) {
  EXPECT_EQ(Propose("ABCDEFGHIJKLMN"), "FABCDEFGHIJK");  // 14 letters: 12 characters in all
  EXPECT_EQ(Propose("Alpha Beta Gamma Delta"), "FABGD");  // three blanks or more, too long: the initials
  EXPECT_EQ(Propose("Boulangerie Patisserie"), "FBOULANGERIE");  // two words too long: the first word
  EXPECT_EQ(Propose("Le Bon-Pain"), "FLEBONPAIN");  // short enough without blanks; "-" dropped
  EXPECT_EQ(Propose("   "), "");
  EXPECT_EQ(TRegleAjoutTiers::Candidats("Le Bon Pain"),
            (std::vector<std::string>{"LeBonPain", "Le", "LBP", "LeBonPai", "LeBonPa", "LeBonP", "LeBon", "LeBo", "LeB"}));
  // Existing accounts, met in the candidates' order.
  Compte("FABGD", "Initiales", "607");
  EXPECT_EQ(Propose("Alpha Beta Gamma Delta"), "FABGD|Initiales|607");
  Compte("FLEB", "Prefixe");
  EXPECT_EQ(Propose("Le Bon Pain"), "FLEB|Prefixe|");
  Compte("CLE", "Premier mot client", "706");
  EXPECT_EQ(Propose("Le Bon Pain", "C"), "CLE|Premier mot client|706");
}

TEST_F(AjoutTiers, EntreprisePriseEtVerification) {
  TInfosTiers t;
  t.Siren = "732829320";
  TInfosEntreprise e;
  e.RaisonSociale = "Société Générale des Éditions Très Longues";
  e.Adr_Type = "AVENUE";
  e.Adr_Libelle = "DES CHAMPS ÉLYSÉES PROLONGÉE";
  e.Adr_Numero = "12";
  TRegleAjoutTiers::PrendreEntreprise(t, e, "732829320", "FR99732829320");
  EXPECT_EQ(t.RaisonSociale, "Société Générale des Éditions ");  // 30 characters, not bytes
  EXPECT_EQ(t.LibelleCompte, t.RaisonSociale);
  EXPECT_EQ(t.Adresse, "AVENUE DES CHAMPS ÉLYSÉES P");
  EXPECT_EQ(t.NumIntracom, "FR99732829320");  // read on the document, the SIREN unchanged
  t.Siren = "552100554";
  TRegleAjoutTiers::PrendreEntreprise(t, e, "732829320", "FR99732829320");
  EXPECT_EQ(t.NumIntracom, NumeroTVAIntracom("552100554", 0));

  TInfosTiers v;
  EXPECT_EQ(TRegleAjoutTiers::Verifier(v).value_or(""), "Veuillez renseigner un compte !");
  v.NomCompte = "4011";
  v.LibelleCompte = "X";
  EXPECT_EQ(TRegleAjoutTiers::Verifier(v).value_or(""), "Le compte doit être de type client ou fournisseur !");
  v.NomCompte = "FX";
  v.LibelleCompte.clear();
  EXPECT_EQ(TRegleAjoutTiers::Verifier(v).value_or(""), "Veuillez renseigner un libellé pour le compte !");
  v.LibelleCompte = "X";
  EXPECT_EQ(TRegleAjoutTiers::Verifier(v), std::nullopt);
}

TEST_F(AjoutTiers, EnregistrementPuisMiseAJour) {
  TInfosTiers t;
  t.NomCompte = "FDUPONT";
  t.LibelleCompte = "Dupont l'ancien";
  t.CompteHT = "607";
  t.RaisonSociale = "Dupont l'ancien";
  t.Nic = "00012";
  t.NumeroVoie = "3";
  t.Siren = "732829320";
  TRegleAjoutTiers::Enregistrer(t, false);
  EXPECT_EQ(Lignes("SELECT CPT_CATEG, CPT_LETTRABLE, CPT_LIB, CPT_COMPTE_REF FROM COMPTE WHERE CPT_CODE = 'FDUPONT'"),
            std::vector<std::string>{"F|O|Dupont l'ancien|607"});
  EXPECT_EQ(Lignes("SELECT TIER_RS, TIER_NIC, TIER_NUM_VOIE FROM TIERS WHERE CPT_CODE = 'FDUPONT'"),
            std::vector<std::string>{"Dupont l'ancien|00012|3"});
  t.RaisonSociale = "Dupont fils";
  t.Nic = "99999";
  t.NumeroVoie = "";
  t.CompteHT = "606";
  TRegleAjoutTiers::Enregistrer(t, false);  // a second run: the same rows, updated
  EXPECT_EQ(Lignes("SELECT TIER_RS, TIER_NIC, TIER_NUM_VOIE FROM TIERS WHERE CPT_CODE = 'FDUPONT'"),
            std::vector<std::string>{"Dupont fils|00012|3"});
  EXPECT_EQ(Lignes("SELECT CPT_COMPTE_REF FROM COMPTE WHERE CPT_CODE = 'FDUPONT'"), std::vector<std::string>{"606"});
  // The commons' third parties for a purchase recorded there.
  TRegleAjoutTiers::Enregistrer(t, true);
  EXPECT_EQ(Lignes("SELECT TIER_RS FROM TIERS WHERE CPT_CODE = 'FDUPONT'", "DB_C_COMPTA"), std::vector<std::string>{"Dupont fils"});
}

}  // namespace
