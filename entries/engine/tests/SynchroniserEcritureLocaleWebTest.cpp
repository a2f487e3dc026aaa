// The temporary-code mapper writing the web copy of the dossier (on the test run's MariaDB server, in the
// copy's own session): the queued statements sent with their markers replaced by the server codes, labels
// holding a backslash, quotes and ";" (and a marker's characters) arriving unchanged, a second run on the
// stored entry leaving one row, statements whose marker has no code kept back and reported, the accounts,
// analytic splits, due dates and approvals, and the copy's temporary codes cleared.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/memtable/MemTable.h"
#include "dossier/web/tests/CopieWebOuverteTest.h"
#include "entries/engine/GenererEcritureLocale.h"
#include "entries/engine/ListesLigne.h"
#include "entries/engine/SynchroniserEcritureLocale.h"
#include "entries/engine/tests/SynchroniserEcritureLocaleTestOutils.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELListes.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"

namespace kel {
namespace {

// A label with everything that could end a literal or a statement early, and a marker's characters.
const std::string LibelleDur = "a\\\"b'c;d\\ ;µ%;-1;µ%; ;§§; \\";

// The statements as the generator queues them (see GenererEcritureLocaleConstruction.cpp).
std::string EnteteWeb(int32_t EcrCode, const std::string& Ref) {
  return Format("INSERT INTO ECRITURE (ECR_ANNEE, ECR_MOIS, ECR_MON, ECR_EXT, ECR_REF, JNL_CODE, ECR_GED, ECR_CODE_MDB, "
                "ECR_CODE_TEMP, ECR_THREADID) VALUES (2024, 3, \"M\", 0, %s, \"OD\", \"\", %s, %d, %s)",
                EntreGuillemetsDoubles(Ref), MarqueurEcrCode(EcrCode), EcrCode, MarqueurThread);
}
std::string ModificationEnteteWeb(int32_t EcrCode, const std::string& Ref) {
  return Format("UPDATE ECRITURE SET ECR_REF = %s WHERE (ECR_CODE_MDB = %s)", EntreGuillemetsDoubles(Ref),
                MarqueurEcrCode(EcrCode));
}
// Entete: the entry marker of a new entry, or the copy's code of a stored one.
std::string LigneWeb(int32_t LeCode, const std::string& Entete, const std::string& Lib) {
  const std::string ligne = MarqueurLeCode(LeCode);
  const std::string lib = EntreGuillemetsDoubles(Lib);
  return Format("UPDATE LIGNE_ECRITURE SET LE_LIB = %s, CPT_CODE = \"401000\" WHERE (LE_CODE_MDB = %s);"
                "INSERT INTO LIGNE_ECRITURE (LE_LIB, CPT_CODE, LE_CODE_MDB, ECR_CODE) SELECT %s, \"401000\", %s, %s "
                "FROM DUAL WHERE NOT EXISTS (SELECT LE_CODE FROM LIGNE_ECRITURE WHERE (LE_CODE_MDB = %s) LIMIT 1)",
                lib, ligne, lib, ligne, Entete, ligne);
}

class SynchroniserEcritureLocaleWeb : public TCopieWebOuverteTest {
protected:
  std::string Un(const std::string& Requete) {
    const std::vector<std::string> l = LireWeb(Requete);
    return l.empty() ? std::string("<aucune>") : l[0];
  }
  static std::string UnDossier(const std::string& Requete) {
    const std::vector<std::string> l = Lignes(Requete);
    return l.empty() ? std::string("<aucune>") : l[0];
  }
};

TEST_F(SynchroniserEcritureLocaleWeb, InstructionsEnvoyeesSousLesCodesDuServeurEtTextesInchanges) {
  // First run: a new entry with two lines, one statement whose line has no code and one whose entry is not in
  // the copy, an account, an analytic split, a due date and approvals.
  auto ecr = TableGenerateurSynchro(ChampsEcritureSynchro(), "ECR_CODE");
  auto lignes = TableGenerateurSynchro(ChampsLigneSynchro(), "LE_CODE");
  AjouterEcritureSynchro(*ecr, -1, LibelleDur);
  AjouterLigneSynchro(*lignes, -1, -1, LibelleDur);
  AjouterLigneSynchro(*lignes, -2, -1, "deux");
  std::vector<TEcritureIVolte> entetes = {{-1, EnteteWeb(-1, LibelleDur)}};
  std::vector<TLigneEcritureIVolte> lignesWeb = {{-1, LigneWeb(-1, MarqueurEcrCode(-1), LibelleDur)},
                                                 {-1, LigneWeb(-77, MarqueurEcrCode(-1), "sans code")},
                                                 {-1, LigneWeb(-2, MarqueurEcrCode(-55), "hors copie")}};
  std::map<std::string, std::string> comptes = {
      {"401000", "INSERT IGNORE INTO COMPTE (CPT_CODE, CPT_LIB, CPT_LIB1) VALUES (\"401000\", \"Frais\\\", \"[b]\")"}};
  TAnalytique ana;
  ana.LE_CODE = -1;
  ana.ANA_N1 = "S\\1\"";
  ana.ANA_DEB = ana.ANA_DEB_PIV = Currency::DepuisEntier(12);
  std::vector<TAnalytique> analytique = {ana};
  TEcheance ech = EcheanceSynchro(-1, -3, 12);
  ech.BAPs = CreerListeBAPs();
  TBAP bapEch = BAPSynchro(-1, "ECH");
  bapEch.ECH_CODE = -3;
  ech.BAPs->AjouterEnregCache(bapEch);
  std::vector<TEcheance> echeances = {ech, ech};
  // One validator twice, another once: one purge, two approvals.
  std::vector<TBAP> baps = {BAPSynchro(-1, "V1"), BAPSynchro(-1, "V1"), BAPSynchro(-1, "V2")};

  TSynchroniserEcritureLocale::TRemise remise;
  remise.Ecriture = ecr.get();
  remise.LigneEcriture = lignes.get();
  remise.EcritureIVolte = &entetes;
  remise.LigneEcritureIVolte = &lignesWeb;
  remise.DictionnaireCompteIVolte = &comptes;
  remise.Analytique = &analytique;
  remise.Echeances = &echeances;
  remise.BAPsLignesEcritures = &baps;
  TSynchroniserEcritureLocale s(true, 0, true, remise, false);
  s.Executer();
  s.AttendreFin();
  ASSERT_FALSE(s.Erreur()) << *s.Erreur();

  const int32_t ecrServeur = StrToInt(UnDossier("SELECT ECR_CODE FROM ECRITURE"));
  const int32_t l1 = s.ObtenirLeCodeDistant(-1);
  ASSERT_GT(l1, 0);
  // The entry under its dossier code, the thread marker replaced then cleared with the temporary code.
  EXPECT_EQ(LireWeb("SELECT ECR_REF, ECR_CODE_MDB, ECR_CODE_TEMP, ECR_THREADID FROM ECRITURE"),
            (std::vector<std::string>{LibelleDur + "|" + std::to_string(ecrServeur) + "|0|0"}));
  const std::string ecrWeb = Un("SELECT ECR_CODE FROM ECRITURE");
  // The line under the copy's entry code; the label's marker characters left as they were.
  EXPECT_EQ(LireWeb("SELECT LE_LIB, ECR_CODE, LE_CODE_MDB FROM LIGNE_ECRITURE"),
            (std::vector<std::string>{LibelleDur + "|" + ecrWeb + "|" + std::to_string(l1)}));
  // The two statements kept back are reported.
  EXPECT_NE(Rapport().find("sans code"), std::string::npos);
  EXPECT_NE(Rapport().find("hors copie"), std::string::npos);
  EXPECT_EQ(Un("SELECT CPT_LIB, CPT_LIB1 FROM COMPTE WHERE CPT_CODE = '401000'"), "Frais\\|[b]");
  EXPECT_EQ(Un("SELECT ana_n1, ana_deb_org, ana_deb_piv, le_code FROM ANALYTIQUE"),
            "S\\1\"|12|12|" + std::to_string(l1));
  // The due date once, under the copy's line; its approval under the copy's due date.
  const std::string ligneWeb = Un("SELECT LE_CODE FROM LIGNE_ECRITURE");
  EXPECT_EQ(LireWeb("SELECT LE_CODE, ECH_DATE, ECH_MONTANT, ECH_REGL, ECH_CODE_MDB FROM ECHEANCE"),
            (std::vector<std::string>{ligneWeb + "|2024-04-30 00:00:00|12|C|" +
                                      std::to_string(s.ObtenirEchCodeDistant(-3))}));
  EXPECT_EQ(Un("SELECT BAP_BAE_VALIDATEUR FROM BAP_BAE WHERE ECH_CODE = (SELECT ECH_CODE FROM ECHEANCE)"), "ECH");
  EXPECT_EQ(LireWeb("SELECT BAP_BAE_VALIDATEUR FROM BAP_BAE WHERE LE_CODE = " + ligneWeb +
                    " ORDER BY BAP_BAE_VALIDATEUR"),
            (std::vector<std::string>{"V1", "V2"}));

  // Second run on the stored entry: the entry and its line updated in place, one row each.
  auto ecr2 = TableGenerateurSynchro(ChampsEcritureSynchro(), "ECR_CODE");
  auto lignes2 = TableGenerateurSynchro(ChampsLigneSynchro(), "LE_CODE");
  AjouterEcritureSynchro(*ecr2, ecrServeur, "changée");
  AjouterLigneSynchro(*lignes2, l1, ecrServeur, "changée ; \\");
  std::vector<TEcritureIVolte> entetes2 = {{ecrServeur, ModificationEnteteWeb(ecrServeur, "changée")}};
  std::vector<TLigneEcritureIVolte> lignesWeb2 = {{StrToInt(ecrWeb), LigneWeb(l1, ecrWeb, "changée ; \\")}};
  TSynchroniserEcritureLocale::TRemise remise2;
  remise2.Ecriture = ecr2.get();
  remise2.LigneEcriture = lignes2.get();
  remise2.EcritureIVolte = &entetes2;
  remise2.LigneEcritureIVolte = &lignesWeb2;
  TSynchroniserEcritureLocale s2(false, 0, true, remise2, false);
  s2.Executer();
  ASSERT_FALSE(s2.Erreur()) << *s2.Erreur();
  EXPECT_EQ(LireWeb("SELECT ECR_REF, ECR_CODE FROM ECRITURE"), (std::vector<std::string>{"changée|" + ecrWeb}));
  EXPECT_EQ(LireWeb("SELECT LE_LIB, ECR_CODE, LE_CODE_MDB FROM LIGNE_ECRITURE"),
            (std::vector<std::string>{"changée ; \\|" + ecrWeb + "|" + std::to_string(l1)}));
}

// A copy without an approval table: the entries and due dates are written, the approvals left out with one
// trace line.
TEST_F(SynchroniserEcritureLocaleWeb, SansTableBAPLesApprobationsSontIgnorees) {
  Brute->Executer("DROP TABLE d_d1.BAP_BAE");
  auto ecr = TableGenerateurSynchro(ChampsEcritureSynchro(), "ECR_CODE");
  auto lignes = TableGenerateurSynchro(ChampsLigneSynchro(), "LE_CODE");
  AjouterEcritureSynchro(*ecr, -1, "e");
  AjouterLigneSynchro(*lignes, -1, -1, "l");
  std::vector<TEcritureIVolte> entetes = {{-1, EnteteWeb(-1, "e")}};
  std::vector<TLigneEcritureIVolte> lignesWeb = {{-1, LigneWeb(-1, MarqueurEcrCode(-1), "l")}};
  std::vector<TBAP> baps = {BAPSynchro(-1, "V1")};
  TSynchroniserEcritureLocale::TRemise remise;
  remise.Ecriture = ecr.get();
  remise.LigneEcriture = lignes.get();
  remise.EcritureIVolte = &entetes;
  remise.LigneEcritureIVolte = &lignesWeb;
  remise.BAPsLignesEcritures = &baps;
  TSynchroniserEcritureLocale s(true, 0, true, remise, false);
  s.Executer();
  s.AttendreFin();
  ASSERT_FALSE(s.Erreur()) << *s.Erreur();
  EXPECT_EQ(Un("SELECT LE_LIB FROM LIGNE_ECRITURE"), "l");
  // The dossier's own approval is written all the same.
  EXPECT_EQ(UnDossier("SELECT BAP_BAE_VALIDATEUR FROM BAP_BAE"), "V1");
  TStringList trace;
  KELLog::RetournerFinTracer(trace, 30);
  std::string texte;
  for (const std::string& l : trace) texte += l + "\n";
  EXPECT_NE(texte.find("table BAP_BAE inaccessible dans la base iVolte"), std::string::npos) << texte;
}

// A statement the copy refuses ends the run: the rows already written lose the run's number and temporary
// code all the same, and the next lookup raises the failure. A copy that cannot be reached fails the run
// before anything is written.
TEST_F(SynchroniserEcritureLocaleWeb, EchecsDeLaCopieWeb) {
  auto ecr = TableGenerateurSynchro(ChampsEcritureSynchro(), "ECR_CODE");
  AjouterEcritureSynchro(*ecr, -2, "bonne");
  AjouterEcritureSynchro(*ecr, -1, "refusée");
  std::vector<TEcritureIVolte> entetes = {
      {-2, EnteteWeb(-2, "bonne")},
      {-1, "INSERT INTO ECRITURE (ECR_INCONNUE, ECR_CODE_MDB) VALUES (1, " + MarqueurEcrCode(-1) + ")"}};
  TSynchroniserEcritureLocale::TRemise remise;
  remise.Ecriture = ecr.get();
  remise.EcritureIVolte = &entetes;
  TSynchroniserEcritureLocale s(true, 0, true, remise, false);
  s.Executer();
  s.AttendreFin();
  ASSERT_TRUE(s.Erreur());
  EXPECT_EQ(Un("SELECT COUNT(*) FROM ECRITURE WHERE ECR_THREADID <> 0 OR ECR_CODE_TEMP <> 0"), "0");
  EXPECT_THROW(s.ObtenirLeCodeDistant(-1), EGestion);

  DataModuleBDDCommun().SetModeAccesClient(false);
  auto ecr2 = TableGenerateurSynchro(ChampsEcritureSynchro(), "ECR_CODE");
  AjouterEcritureSynchro(*ecr2, -1, "injoignable");
  TSynchroniserEcritureLocale::TRemise remise2;
  remise2.Ecriture = ecr2.get();
  TSynchroniserEcritureLocale s2(true, 0, true, remise2, false);
  s2.Executer();
  s2.AttendreFin();
  DataModuleBDDCommun().SetModeAccesClient(true);
  ASSERT_TRUE(s2.Erreur());
  EXPECT_NE(s2.Erreur()->find("n'est pas accessible"), std::string::npos) << *s2.Erreur();
  EXPECT_EQ(UnDossier("SELECT COUNT(*) FROM ECRITURE WHERE ECR_REF = 'injoignable'"), "0");
}

}  // namespace
}  // namespace kel
