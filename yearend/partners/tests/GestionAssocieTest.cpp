// The partner register's rules: the checks before a partner is stored (their order, the building-tax mode),
// the identity kept by person type, the account roots and the withholding rates; on a real dossier, the limit
// of 299 partners, the deletion refused or carried to the building links, the average balances of the current
// account and the client-file synchronisation.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KELDateHeure.h"
#include "foundation/log/EGestion.h"
#include "yearend/partners/GestionAssocie.h"

namespace kel {
namespace {

// A partner that passes the checks as it stands. Each case below changes only what it is about, so
// a message can be put down to that change.
TSaisieAssocie PersonnePhysique() {
  TSaisieAssocie s;
  s.Rs = "Martin";
  s.Prenom = "Anne";
  s.DateNaissance = EncodeDate(1970, 5, 4);
  s.NumCpt = "45700000";
  return s;
}

TEST(GestionAssocie, ControlesAvantEnregistrement) {
  // One row per case. An empty Message and Champ mean that the entry is accepted; Modifier is a
  // plain function pointer, so the lambdas in the table cannot capture anything.
  struct TCas {
    const char* Nom;
    void (*Modifier)(TSaisieAssocie&);
    bool TVVI;
    const char* Message;
    const char* Champ;
  };
  // The INSEE code is compared with the postal code on its first two characters: 75056 with 69001
  // is refused, 69381 with 69001 passes. A tax number made of zeros is accepted, and a company's
  // tax number is not checked. A company needs a Siret but neither first name nor birth date.
  const std::vector<TCas> cas = {
      {"complet", [](TSaisieAssocie&) {}, false, "", ""},
      {"sans nom", [](TSaisieAssocie& s) { s.Rs.clear(); s.Prenom.clear(); }, false, "Nom / Raison sociale non renseignée !", "ASS_RS"},
      {"morale sans siret", [](TSaisieAssocie& s) { s.Morale = true; }, false, "Siret non renseigné !", "ASS_SIRET"},
      {"morale sans prénom",
       [](TSaisieAssocie& s) { s.Morale = true; s.Siret = "12345678900011"; s.Prenom.clear(); s.DateNaissance = {}; }, false, "", ""},
      {"sans prénom", [](TSaisieAssocie& s) { s.Prenom.clear(); }, false, "Prénom non renseigné !", "ASS_PRENOM"},
      {"sans naissance", [](TSaisieAssocie& s) { s.DateNaissance = {}; }, false, "Date de naissance non renseignée !", "ASS_DATN"},
      {"insee de 4", [](TSaisieAssocie& s) { s.CodeInsee = "7505"; s.CodePostal = "75001"; }, false, "Le code INSEE est invalide !", "ASS_CODE_INSEE"},
      {"insee d'un autre département", [](TSaisieAssocie& s) { s.CodeInsee = "75056"; s.CodePostal = "69001"; }, false,
       "Les deux premiers caractères du code INSEE ne correspondent pas à ceux du code postal !", "ASS_CODE_INSEE"},
      {"insee du département", [](TSaisieAssocie& s) { s.CodeInsee = "69381"; s.CodePostal = "69001"; }, false, "", ""},
      {"spi faux", [](TSaisieAssocie& s) { s.Spi = "1234567890067"; }, false, "Numéro fiscal (NIF/SPI) incorrect !", "ASS_SPI"},
      {"spi nul", [](TSaisieAssocie& s) { s.Spi = "0000000000000"; }, false, "", ""},
      {"spi faux d'une personne morale", [](TSaisieAssocie& s) { s.Morale = true; s.Siret = "1"; s.Spi = "1"; }, false, "", ""},
      {"pfu et retenue", [](TSaisieAssocie& s) { s.PfuIcc = true; s.RetenuAutre = 1; }, false, "Prélèvement ou Retenue non résident ?", "ASS_RETENU"},
      {"sans compte", [](TSaisieAssocie& s) { s.NumCpt.clear(); }, false,
       "Le numéro de compte comptable est vide.\r\nVeuillez saisir un numéro de compte comptable", "ASS_NUM_CPT"},
      {"taux spécifique nul", [](TSaisieAssocie& s) { s.Retenu = 2; }, false,
       "Le taux de la retenue à la source est de 0% êtes vous sûr ?", "ASS_RETTX"},
      {"taux spécifique", [](TSaisieAssocie& s) { s.Retenu = 2; s.TauxRetenu = 5; }, false, "", ""},
      // The building-tax mode asks only the identity: no account, no tax number, no INSEE check.
      {"tvvi", [](TSaisieAssocie& s) { s.NumCpt.clear(); s.Spi = "1"; s.CodeInsee = "1"; }, true, "", ""},
      {"tvvi sans naissance", [](TSaisieAssocie& s) { s.NumCpt.clear(); s.DateNaissance = {}; }, true,
       "Date de naissance non renseignée !", "ASS_DATN"},
      // The first failure wins: the name before the account.
      {"ordre", [](TSaisieAssocie& s) { s.Rs.clear(); s.NumCpt.clear(); s.Spi = "1"; }, false,
       "Nom / Raison sociale non renseignée !", "ASS_RS"},
  };
  for (const TCas& c : cas) {
    // A fresh copy for each case, so that no change carries over to the next one.
    TSaisieAssocie s = PersonnePhysique();
    c.Modifier(s);
    const TControleAssocie r = ControlerSaisieAssocie(s, c.TVVI);
    EXPECT_EQ(r.Message, c.Message) << c.Nom;
    EXPECT_EQ(r.Champ, c.Champ) << c.Nom;
    // The specific rate of 0% is the one result put as a question for the user to confirm; the
    // other failures are plain refusals.
    EXPECT_EQ(r.Question, std::string(c.Champ) == "ASS_RETTX") << c.Nom;
    // The withholding and account checks bring the "Suite" tab forward, the identity checks the first one.
    const std::string champ = c.Champ;
    // rfind with position 0 tests the start of the string, so ASS_RET covers both ASS_RETENU and
    // ASS_RETTX. The tab is compared only for failures.
    const bool suite = champ.rfind("ASS_RET", 0) == 0 || champ == "ASS_NUM_CPT";
    if (!r.Valide()) EXPECT_EQ(r.Onglet, suite ? OngletSuite : OngletSignaletique) << c.Nom;
  }
  // The edit being typed is checked first.
  EXPECT_EQ(ControlerSaisieAssocie(PersonnePhysique(), false, "Rue de l'Été").Message, "");
  // The partner itself is valid here, so the message can come only from the third argument.
  // Accented letters pass, the euro sign does not.
  EXPECT_EQ(ControlerSaisieAssocie(PersonnePhysique(), false, "Prix en \u20ac").Message,
            "Attention!, il y a des caractères non autorisés.");
  // The byte FF never occurs in UTF-8, so text that cannot be decoded is refused as well.
  EXPECT_FALSE(TexteAssocieAutorise("a\xff"));
}

TEST(GestionAssocie, IdentiteComptesEtTaux) {
  TSaisieAssocie s = PersonnePhysique();
  s.NomJF = "Durand";
  s.Spi = "0000000000000";
  s.Siret = "12345678900011";
  // For an individual the Siret is erased and the maiden name kept; the second call, on a company,
  // does the reverse and also erases the first name and the tax number.
  NettoyerIdentiteAssocie(s);
  EXPECT_EQ(s.Siret, "");
  EXPECT_EQ(s.NomJF, "Durand");
  s.Morale = true;
  s.Siret = "12345678900011";
  NettoyerIdentiteAssocie(s);
  // Joining the three strings is a short way to require that each of them is empty.
  EXPECT_EQ(s.Prenom + s.NomJF + s.Spi, "");
  EXPECT_EQ(s.Siret, "12345678900011");

  // Accounts are judged by their root, whatever their length: 451, 4551 and 457 are accepted, and
  // so is an empty account.
  for (const char* c : {"", "451", "45100000", "4551", "45510000", "457"}) EXPECT_TRUE(CompteDividendeValide(c)) << c;
  // 455 is refused for dividends although 4551 is accepted, and "45" is too short to match a root.
  for (const char* c : {"455", "4552", "45500000", "411", "45"}) EXPECT_FALSE(CompteDividendeValide(c)) << c;
  for (const char* c : {"", "455", "45500000", "451"}) EXPECT_TRUE(CompteCourantValide(c)) << c;
  // 4551 is accepted by both checks, whereas 457 is good for dividends only.
  for (const char* c : {"457", "4551"}) EXPECT_EQ(CompteCourantValide(c), std::string(c) == "4551") << c;

  // Mode 1 ignores the typed rate and picks 30 or 12.8 from the flag. Mode 0 gives 0 even with
  // 12.8 typed, and mode 2 returns the typed rate, here 7.5.
  EXPECT_EQ(TauxRetenueAutre(1, true, 0), 30);
  EXPECT_EQ(TauxRetenueAutre(1, false, 0), 12.8);
  EXPECT_EQ(TauxRetenueAutre(0, false, 12.8), 0);
  EXPECT_EQ(TauxRetenueAutre(2, false, 7.5), 7.5);
}

class RegistreAssocies : public TDossierOuvertMagasinTest {
protected:
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  // Returns the code given to the new row, which the tests then use to link other tables to the
  // partner.
  static int32_t Associe(const std::string& Nom) {
    return KELBdd::ExecuterSQLInsert("DB_D_COMPTA", Format("INSERT INTO ASSOCIE (ASS_RS) VALUES (\"%s\")", Nom.c_str()), true);
  }
  // Goes through the shared settings table rather than SQL, so the code under test, which reads
  // the same table, sees the new length.
  static void LongueurCompte(int32_t Longueur) {
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_LONG_CPT").SetAsInteger(Longueur);
    p.Post();
  }
};

TEST_P(RegistreAssocies, NombreMaximalEtCompteInitial) {
  if (!Ouvert()) GTEST_SKIP();
  // Stops one short of the limit: adding must still be possible here, and the next insertion
  // reaches the limit and closes it.
  for (int i = 0; i < NbMaxAssocies - 1; ++i) Associe(Format("Associé %d", i));
  EXPECT_TRUE(AjoutAssociePossible());
  Associe("Le dernier");
  EXPECT_FALSE(AjoutAssociePossible());

  LongueurCompte(8);
  // The root 457 is filled with zeros up to the account length: five zeros for a length of 8, none
  // for 3.
  EXPECT_EQ(CompteDividendeNouvelAssocie(), "45700000");
  LongueurCompte(3);
  EXPECT_EQ(CompteDividendeNouvelAssocie(), "457");
}

TEST_P(RegistreAssocies, Suppression) {
  if (!Ouvert()) GTEST_SKIP();
  // Three partners for three outcomes: one used in a dividend line, one who holds a usufruct, and
  // one whose shares are under usufruct, which does not prevent deletion.
  const int32_t dividende = Associe("Dividende"), usufruitier = Associe("Usufruitier"), nupro = Associe("Nu-propriétaire");
  Sql(Format("INSERT INTO LIGNE_DIVIDENDE (LD_CODE, DIV_CODE, ASS_CODE) VALUES (1, 1, %d)", dividende));
  Sql(Format("INSERT INTO USUFRUITIER (ASS_CODE, USU_CODE_NUPRO, USU_NBPART) VALUES (%d, %d, 10)", usufruitier, nupro));
  // This usufructuary is known by name alone, without a partner code. Its 5 shares must still
  // count, and the row must still go with the bare owner.
  Sql(Format("INSERT INTO USUFRUITIER (USU_NOM, USU_CODE_NUPRO, USU_NBPART) VALUES (\"Autre\", %d, 5)", nupro));
  // Every partner gets both natures of link, so the final list shows exactly which of the six rows
  // the deletion removed: nature A of the bare owner.
  for (const int32_t code : {dividende, usufruitier, nupro})
    for (const char* nature : {"A", "E"})
      Sql(Format("INSERT INTO LISTE_IMMEUBLE_ENTITE (IMM_CODE, LIE_NATURE, LIE_ENT_CODE) VALUES (1, \"%s\", \"%d\")", nature, code));

  EXPECT_EQ(RefusSuppressionAssocie(dividende), "Impossible de supprimer un associé utilisé dans la distribution des dividendes !");
  EXPECT_EQ(RefusSuppressionAssocie(usufruitier), "Impossible de supprimer un associé utilisé en tant qu'usufruitier !");
  // An empty string means that nothing stands in the way of the deletion.
  EXPECT_EQ(RefusSuppressionAssocie(nupro), "");
  // The shares are summed per bare owner: 10 + 5 = 15.
  EXPECT_EQ(PartsNuePropriete(), (std::map<int32_t, double>{{nupro, 15}}));

  // The deletion applies the refusals itself and throws, so a caller that did not ask for the
  // reason first still cannot remove a partner in use.
  EXPECT_THROW(SupprimerAssocie(dividende), EGestion);
  EXPECT_THROW(SupprimerAssocie(usufruitier), EGestion);
  SupprimerAssocie(nupro);
  EXPECT_EQ(LignesRequete("SELECT ASS_RS FROM ASSOCIE ORDER BY ASS_CODE"), (std::vector<std::string>{"Dividende", "Usufruitier"}));
  // The usufructs of the deleted bare owner's shares go with him.
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM USUFRUITIER"), std::vector<std::string>{"0"});
  // With the usufructs gone, the owner drops out of the map instead of staying with a total of 0.
  EXPECT_TRUE(PartsNuePropriete().empty());
  // Only the deleted partner's free-enjoyment links go; its other links and the others' stay.
  EXPECT_EQ(LignesRequete("SELECT LIE_NATURE, LIE_ENT_CODE FROM LISTE_IMMEUBLE_ENTITE ORDER BY LIE_ENT_CODE, LIE_NATURE"),
            (std::vector<std::string>{Format("A|%d", dividende), Format("E|%d", dividende), Format("A|%d", usufruitier),
                                      Format("E|%d", usufruitier), Format("E|%d", nupro)}));
}

TEST_P(RegistreAssocies, SoldesMoyensDuCompteCourant) {
  if (!Ouvert()) GTEST_SKIP();
  // Run again at each use, to compare the stored rows before and after a save.
  const auto lignes = [] { return LignesRequete("SELECT EC_CODE, EC_V0, EC_V1 FROM EXTRA_COMPTABLE WHERE EC_CODE LIKE 'SMA%'"); };
  // An account without a stored row reads as 0 instead of failing.
  EXPECT_EQ(ChargerExtraSMA("45510000").N, 0);
  SauvegarderExtraSMA("45510000", {0, 0});
  // Neither two zeros nor an empty account creates a row, even when the amounts are not 0 as in
  // this second call.
  SauvegarderExtraSMA("", {10, 20});
  EXPECT_TRUE(lignes().empty());

  SauvegarderExtraSMA("45510000", {1500.5, 1200});
  const TSoldesMoyens lus = ChargerExtraSMA("45510000");
  EXPECT_EQ(lus.N, 1500.5);
  EXPECT_EQ(lus.N1, 1200);
  const std::vector<std::string> stockes = lignes();
  ASSERT_EQ(stockes.size(), 1u);
  // Both typed as 0 leave the stored row; the same values again write nothing new; new values replace them.
  SauvegarderExtraSMA("45510000", {0, 0});
  // The amounts already stored are sent again; the comparison below takes in the code and both
  // values, so a duplicate row or a changed amount would fail it.
  SauvegarderExtraSMA("45510000", {1500.5, 1200});
  EXPECT_EQ(lignes(), stockes);
  // A single zero is a real value: only the pair of zeros is ignored. The 1500.5 is therefore
  // replaced by 0 and the 1200 by 300, still in one row.
  SauvegarderExtraSMA("45510000", {0, 300});
  EXPECT_EQ(ChargerExtraSMA("45510000").N, 0);
  EXPECT_EQ(ChargerExtraSMA("45510000").N1, 300);
  EXPECT_EQ(lignes().size(), 1u);
  // A code holding a quote stays a value.
  SauvegarderExtraSMA("455'\"1", {1, 2});
  // The account holds both kinds of quote, so whichever delimiter the query uses, the text has to
  // be escaped on writing and on reading to find the 2 again.
  EXPECT_EQ(ChargerExtraSMA("455'\"1").N1, 2);
}

TEST_P(RegistreAssocies, Synchronisation) {
  if (!Ouvert()) GTEST_SKIP();
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  p.Edit();
  p.FieldByName("PAR_ASSOCIE_QUIB").SetAsBoolean(true);
  p.Post();
  // The answer follows the settings flag just stored; leaving the synchronisation has to turn it
  // off.
  EXPECT_TRUE(SynchronisationAssocies());
  QuitterSynchronisationAssocies();
  EXPECT_FALSE(SynchronisationAssocies());
  // Reads the row again, so the check bears on what was stored and not just on the value held in
  // memory.
  p.Refresh();
  EXPECT_FALSE(p.FieldByName("PAR_ASSOCIE_QUIB").AsBoolean());
}

// A refused store of the settings row leaves the partners managed by the client file, and the row as stored: the
// next store of the row by another feature does not carry the unlock along.
TEST_P(RegistreAssocies, SynchronisationRefuseeLaisseLaLigne) {
  if (!Ouvert()) GTEST_SKIP();
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  p.Edit();
  p.FieldByName("PAR_ASSOCIE_QUIB").SetAsBoolean(true);
  p.Post();
  // The handler in place is kept and put back before the later Post, which has to succeed.
  const TMemTable::TDataSetNotifyEvent avant = p.BeforePost;
  // Throws before the row is written, as a locked row would, so the store fails after the field
  // has been changed in the edit buffer.
  p.BeforePost = [](TMemTable&) { throw Exception("Enregistrement verrouillé"); };
  EXPECT_THROW(QuitterSynchronisationAssocies(), Exception);
  p.BeforePost = avant;
  // Back to browsing: the failed edit was cancelled. Left open, it would still hold the cleared
  // flag, and the next Post would write it.
  EXPECT_EQ(p.State(), dsBrowse);
  EXPECT_TRUE(SynchronisationAssocies());
  // An edit that changes nothing, as another feature might do. If the cleared flag had survived
  // the failure, this Post would store it and the last check would fail.
  p.Edit();
  p.Post();
  p.Refresh();
  EXPECT_TRUE(p.FieldByName("PAR_ASSOCIE_QUIB").AsBoolean());
}

TEST_P(RegistreAssocies, AdresseDUnNouvelAssocieDeSCM) {
  if (!Ouvert()) GTEST_SKIP();
  // The address comes from the row of the open dossier in the shared base. The country is a single
  // blank, to check that it ends up empty.
  KELBdd::ExecuterSQL("DB_C_COMMUN", "UPDATE DOSSIER SET DOS_NUM_VOIE = '8', DOS_NAT_VOIE = 'rue Basse', DOS_CPLT = '', "
                                     "DOS_POSTAL = '33000', DOS_BUREAU = 'Bordeaux', DOS_PAYS = ' ' WHERE DOS_CODE = " +
                                         KELValSQLJet::Instance().Texte(CodeDossierEnCours()));
  // A reference to the live dossier record, not a copy: the assignments below change what the code
  // under test reads.
  std::string& plan = DataModuleBDDCommun().EnregDossier().PR_CODE;
  const std::string avant = plan;
  plan = "BIC";
  // Any address found would be wrong here: for the plan "BIC" the function returns nothing,
  // although the dossier has a complete address.
  EXPECT_FALSE(AdresseNouvelAssocieSCM());
  plan = "SCM";
  const std::optional<TAdresseAssocie> a = AdresseNouvelAssocieSCM();
  // Restored before the assertion, because ASSERT_TRUE leaves the test at once on failure and
  // would otherwise leave the record changed.
  plan = avant;
  ASSERT_TRUE(a);
  EXPECT_EQ(a->Numero, 8);
  // Joining with "|" compares four fields at once and keeps their limits visible; the closing "|"
  // followed by nothing is the blank country.
  EXPECT_EQ(a->Voie + "|" + a->CodePostal + "|" + a->Bureau + "|" + a->Pays, "rue Basse|33000|Bordeaux|");
}

KEL_INSTANCIER_MAGASINS(RegistreAssocies);

}  // namespace
}  // namespace kel
