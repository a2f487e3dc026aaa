// Balance maintenance on a dossier made from the delivered structure: the columns a movement reaches, row
// creation with category and cycle, the clearing of revision marks, the rebuild against the sums of a few
// thousand entry lines, two writers standing for two processes (two semaphore objects with different session
// codes and two connections) that must not lose an update, the cancelled rebuild, the accounts known only from
// the entry history, and the web copy's thread.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <map>

#include "dossier/DataModuleBDDCompta.h"
#include "dossier/MajBalance.h"
#include "dossier/SemaphoreCompta.h"
#include "dossier/tests/InstallationTest.h"
#include "dossier/tests/OutilsSessionsTest.h"
#include "dossier/tests/ValeursTest.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "structures/U_BaseLivree.h"
#include "ui/TAttente.h"

using namespace kel;

namespace {

namespace fs = std::filesystem;

// A test clock: the semaphore waits advance it, and may let a test act while a writer waits.
class THorlogeBalance {
public:
  THorlogeSemaphore Pour(const std::string& Code) {
    THorlogeSemaphore h;
    h.Maintenant = [this] { return FMaintenant.load(); };
    h.Patienter = [this](int32_t ms) {
      FPatiente += ms;
      FMaintenant.store(FMaintenant.load() + ms / 86400000.0);
      if (PendantAttente) std::exchange(PendantAttente, nullptr)();
    };
    h.PeriodeMAJ = 3600 * 1000;  // no heartbeat during a test
    h.CodeSession = [Code] { return Code; };
    return h;
  }
  int64_t Patiente() const { return FPatiente.load(); }
  // Run once, at the first pause of a waiter.
  std::function<void()> PendantAttente;

private:
  std::atomic<double> FMaintenant{EncodeDate(2026, 3, 2) + 0.5};
  std::atomic<int64_t> FPatiente{0};
};

const TDateTime Debut = EncodeDate(2025, 1, 1);
const TDateTime Fin = EncodeDate(2025, 12, 31);

using valeurs_test::C;

// The eight amounts of a BALANCE row, in column order.
struct TMontants {
  std::array<Currency, 8> V{};
  bool operator==(const TMontants&) const = default;
};
std::ostream& operator<<(std::ostream& os, const TMontants& m) {
  for (Currency c : m.V) os << CurrToStr(c) << " ";
  return os;
}
constexpr const char* Colonnes[8] = {"BAL_DEB_N",     "BAL_CRE_N",     "BAL_DEB_NP1",     "BAL_CRE_NP1",
                                     "BAL_DEB_N_REV", "BAL_CRE_N_REV", "BAL_DEB_NP1_REV", "BAL_CRE_NP1_REV"};

class Balance : public TBasesSessionsTest {
protected:
  Balance() {
    for (const char* structure : {"DB_D_COMPTA.STRUCT", "DB_C_COMPTA.STRUCT"})
      GenererBaseLivree((RepertoireStructuresSources() / structure).string(), Chemin("prog/Base"), CreerBaseDepuisStructureCopie);
    CreerBaseDepuisStructureCopie(Chemin("prog/Base/DB_D_COMPTA.STRUCT"), FichierDossier("1D1"));
    CreerBaseDepuisStructureCopie(Chemin("prog/Base/DB_C_COMPTA.STRUCT"), Chemin("commun/C_COMPTA.MDB"));
    OuvrirDossier();
    OuvrirCompta();
    Liens.Dates = [this] { return Dates; };
    Dates = {Debut, Fin, 0, false};
  }
  ~Balance() override { TAttente::DefinirFabrique(nullptr); }

  static void SQL(const std::string& Requete, const std::string& Alias = "DB_D_COMPTA") {
    KELBdd::ExecuterSQL(Alias, Requete);
  }
  static void Compte(const std::string& Code, const std::string& Act = "N") {
    SQL("INSERT INTO COMPTE (CPT_CODE, CPT_ACT) VALUES (\"" + Code + "\", \"" + Act + "\")");
  }
  static void Racine(const std::string& Racine_, const std::string& Cycle) {
    SQL("INSERT INTO RACINE_CYCLE (RC_RACINE, CYC_CODE) VALUES (\"" + Racine_ + "\", \"" + Cycle + "\")",
        "DB_C_COMPTA");
  }
  // One entry of one line.
  void Ligne(const std::string& Cpt, TDateTime Date, Currency Debit, Currency Credit, const std::string& Ref = "") {
    int a, m, j;
    DecodeDate(Date, a, m, j);
    ++NumEcriture;
    SQL(Format(
        "INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (%d, \"OD\", %d, %d, \"%s\")",
        NumEcriture, a, m, Ref.c_str()));
    SQL(
        Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV) "
               "VALUES (%d, %d, 1, \"%s\", %d, %s, %s)",
               NumEcriture, NumEcriture, Cpt.c_str(), j, KELValSQL::Monnaie(Debit).c_str(),
               KELValSQL::Monnaie(Credit).c_str()));
  }

  static TMontants Montants(const std::string& Cpt, const std::string& Alias = "DB_D_COMPTA") {
    TMontants m;
    for (int i = 0; i < 8; ++i)
      m.V[i] = KELBdd::RecupererValeurChampCurr(Alias, "BALANCE", "CPT_CODE", Cpt, Colonnes[i]);
    return m;
  }
  static std::string Valeur(const std::string& Table, const std::string& Cpt, const std::string& Champ) {
    return KELBdd::RecupererValeurChampStr("DB_D_COMPTA", Table, "CPT_CODE", Cpt, Champ);
  }

  THorlogeBalance Horloge;
  TLiensBalance Liens;
  TDatesBalance Dates;
  int NumEcriture = 0;
};

// ---- One movement ------------------------------------------------------------------------------------------

TEST_F(Balance, LesColonnesAtteintesSelonLaDateEtLaRevision) {
  struct TCas {
    const char* Nom;
    TDateTime Revision;
    TDateTime Date;
    std::array<int, 2> Colonnes;  // indexes of the debit columns reached (-1: none)
  };
  const TDateTime lendemain = Fin + 1;
  const TCas cas[] = {
      {"sans revision, dans N", 0, EncodeDate(2025, 3, 15), {0, -1}},
      {"sans revision, lendemain de N", 0, lendemain, {2, -1}},
      {"revision lendemain + 10 jours, lendemain de N", lendemain + 10, lendemain, {2, 4}},
      {"revision apres N, dans N", lendemain + 10, EncodeDate(2025, 6, 1), {0, -1}},
      {"revision apres N, apres la revision", lendemain + 10, lendemain + 11, {2, 6}},
      {"situation, avant la revision", EncodeDate(2025, 6, 30), EncodeDate(2025, 6, 30), {0, 4}},
      {"situation, apres la revision", EncodeDate(2025, 6, 30), EncodeDate(2025, 7, 1), {0, 6}},
      {"revision au premier jour de N, ce jour", Debut, Debut, {0, 4}},
      {"revision au premier jour de N, apres", Debut, EncodeDate(2025, 3, 15), {0, 6}},
  };
  for (const TCas& c : cas) {
    SQL("DELETE * FROM BALANCE");
    Dates.DateRevision = c.Revision;
    TKELSemaphoreCompta semaphores(Horloge.Pour("PC1@a¤1"));
    TMajBalance maj("DB_D_COMPTA", &semaphores, Liens);
    maj.MAJBalance("411000", C(100.25), C(40.5), c.Date, false, false, false, false);
    TMontants attendu;
    for (int i : c.Colonnes) {
      if (i < 0) continue;
      attendu.V[i] = C(100.25);
      attendu.V[i + 1] = C(40.5);
    }
    EXPECT_EQ(Montants("411000"), attendu) << c.Nom;
    EXPECT_TRUE(Lignes("DB_D_COMPTA", "SELECT SE_CODE FROM SEMAPHORE").empty()) << c.Nom;
  }
}

TEST_F(Balance, UnMouvementNulCreeLaLigneAvecSaCategorieEtSonCycle) {
  Racine("6", "H");
  Racine("60", "I");
  Racine("607", "J");
  TKELSemaphoreCompta semaphores(Horloge.Pour("PC1@a¤1"));
  TMajBalance maj("DB_D_COMPTA", &semaphores, Liens);
  DataModuleBDDCompta().RafraichirTableauAccueil = false;
  for (const char* code : {"6071", "6110", "8000", "C0001"})
    maj.MAJBalance(code, Currency(), Currency(), Debut, false, false, false, false);
  EXPECT_EQ(Lignes("DB_D_COMPTA",
                   "SELECT CPT_CODE, CPT_CATEG, CYC_CODE, BAL_REV, BAL_REV_NP1 FROM BALANCE ORDER BY CPT_CODE"),
            (std::vector<std::string>{"6071|G|J|N|N", "6110|G|H|N|N", "8000|G|K|N|N", "C0001|C|K|N|N"}));
  EXPECT_EQ(Montants("6071"), TMontants());
  EXPECT_TRUE(maj.RafraichirTableauAccueil());
  // The home dashboard reads the accounting module's flag.
  EXPECT_TRUE(DataModuleBDDCompta().RafraichirTableauAccueil);

  // Activating a missing account is refused before anything is written.
  try {
    maj.MAJBalance("512000", C(1), Currency(), Debut, false, false, true, false);
    FAIL();
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Compte \"512000\" non trouvé !");
  }
  EXPECT_EQ(KELBdd::CompterNbEnregTable("DB_D_COMPTA", "BALANCE"), 4);
  Compte("512000");
  maj.MAJBalance("512000", C(1), Currency(), Debut, false, false, true, false);
  EXPECT_EQ(Valeur("COMPTE", "512000", "CPT_ACT"), "O");
  DataModuleBDDCompta().RafraichirTableauAccueil = false;
  maj.CreerBalance();
  EXPECT_TRUE(DataModuleBDDCompta().RafraichirTableauAccueil);
}

TEST_F(Balance, UnMouvementSurUnCompteReviseEffaceSesVisas) {
  Racine("6", "H");
  Racine("12", "E");
  Dates.DateRevision = Fin + 60;
  SQL("INSERT INTO BALANCE (CPT_CODE, CYC_CODE, BAL_REV, COL_CODE_REV, COL_CODE_SUP, BAL_REV_NP1, COL_CODE_REV_NP1, "
      "COL_CODE_SUP_NP1) VALUES (\"606000\", \"H\", \"O\", \"REV\", \"SUP\", \"O\", \"REV\", \"SUP\")");
  for (const char* code : {"120000", "129000"})
    SQL(std::string(
            "INSERT INTO BALANCE (CPT_CODE, CYC_CODE, BAL_REV, BAL_REV_NP1, COL_CODE_REV_NP1, COL_CODE_SUP_NP1) "
            "VALUES (\"") +
        code + "\", \"E\", \"O\", \"O\", \"REV\", \"SUP\")");
  for (const char* cycle : {"H", "E"})
    SQL(std::string("INSERT INTO CYCLE_VAL_SURV (CYC_CODE, CYC_CODE_VAL, CYC_CODE_SURV, CYC_CODE_VAL_NP1, "
                    "CYC_CODE_SURV_NP1) VALUES (\"") +
        cycle + "\", \"V\", \"S\", \"V1\", \"S1\")");
  TKELSemaphoreCompta semaphores(Horloge.Pour("PC1@a¤1"));
  TMajBalance maj("DB_D_COMPTA", &semaphores, Liens);
  maj.SetResultatAJour(true);
  DataModuleBDDCompta().ResultatAJour = true;

  // Without the clearing asked, the marks stay. The result kept here and by the accounting module is stale.
  maj.MAJBalance("606000", C(10), Currency(), EncodeDate(2025, 5, 1), false, false, false, false);
  EXPECT_EQ(Valeur("BALANCE", "606000", "BAL_REV"), "O");
  EXPECT_FALSE(maj.ResultatAJour());
  EXPECT_FALSE(DataModuleBDDCompta().ResultatAJour);

  maj.MAJBalance("606000", C(10), Currency(), EncodeDate(2025, 5, 1), false, false, false, true);
  const std::string colonnes =
      "SELECT CPT_CODE, BAL_REV, COL_CODE_REV, COL_CODE_SUP, BAL_REV_NP1, COL_CODE_REV_NP1, "
      "COL_CODE_SUP_NP1 FROM BALANCE ORDER BY CPT_CODE";
  // N marks of the account, N+1 marks of the result accounts; a charge dated in N keeps its own N+1 marks.
  EXPECT_EQ(Lignes("DB_D_COMPTA", colonnes),
            (std::vector<std::string>{"120000|O|||N||", "129000|O|||N||", "606000|N|||O|REV|SUP"}));
  EXPECT_EQ(Lignes("DB_D_COMPTA",
                   "SELECT CYC_CODE, CYC_CODE_VAL, CYC_CODE_SURV, CYC_CODE_VAL_NP1, CYC_CODE_SURV_NP1 "
                   "FROM CYCLE_VAL_SURV ORDER BY CYC_CODE"),
            (std::vector<std::string>{"E|V|S||", "H|||V1|S1"}));
  EXPECT_EQ(Montants("606000").V[0], C(20));
}

// The movements of a group of entries given at once: the same totals, marks and cleared cycles as each movement
// given in turn, on accounts with and without marks, dated in N, after N and after the revision, with and
// without the clearing asked, an account created by the run and one met again after others.
TEST_F(Balance, DesMouvementsDonnesEnsembleCommeUnAUn) {
  Racine("4", "T");
  Racine("6", "H");
  Racine("12", "E");
  Dates.DateRevision = Fin + 60;
  const TDateTime mai = EncodeDate(2025, 5, 1), apresN = Fin + 10, apresRevision = Fin + 90;
  std::vector<TMouvementBalance> mouvements;
  const auto mouvement = [&](const char* Compte, Currency Debit, Currency Credit, TDateTime Date, bool Raz,
                             bool IgnorerNp1 = false) {
    mouvements.emplace_back(Compte, Debit, Credit, Date, IgnorerNp1);
    mouvements.back().RazVisasRevCompte = Raz;
  };
  mouvement("606000", C(10), Currency(), mai, false);
  mouvement("411000", Currency(), C(12.5), apresN, true);
  mouvement("606000", C(2.25), Currency(), apresN, true, true);
  mouvement("401000", Currency(), C(7), apresRevision, true);
  mouvement("411000", C(3), Currency(), mai, true);
  mouvement("606000", Currency(), C(1), apresRevision, true);
  mouvement("445660", Currency(), Currency(), mai, true);
  const auto preparer = [&] {
    for (const char* t : {"BALANCE", "CYCLE_VAL_SURV"}) SQL(std::string("DELETE * FROM ") + t);
    for (const char* code : {"606000", "411000"})
      SQL(std::string("INSERT INTO BALANCE (CPT_CODE, CYC_CODE, BAL_REV, COL_CODE_REV, COL_CODE_SUP, BAL_REV_NP1, "
                      "COL_CODE_REV_NP1, COL_CODE_SUP_NP1, BAL_DEB_N) VALUES (\"") +
          code + "\", \"" + (code[0] == '6' ? "H" : "T") +
          "\", \"O\", \"REV\", \"SUP\", \"O\", \"REV\", \"SUP\", 100)");
    SQL("INSERT INTO BALANCE (CPT_CODE, CYC_CODE, BAL_REV, BAL_REV_NP1, COL_CODE_REV_NP1, COL_CODE_SUP_NP1) "
        "VALUES (\"120000\", \"E\", \"O\", \"O\", \"REV\", \"SUP\")");
    for (const char* cycle : {"H", "E", "T"})
      SQL(std::string("INSERT INTO CYCLE_VAL_SURV (CYC_CODE, CYC_CODE_VAL, CYC_CODE_SURV, CYC_CODE_VAL_NP1, "
                      "CYC_CODE_SURV_NP1) VALUES (\"") +
          cycle + "\", \"V\", \"S\", \"V1\", \"S1\")");
  };
  const auto etat = [&] {
    std::vector<std::string> e = Lignes(
        "DB_D_COMPTA",
        "SELECT CPT_CODE, CPT_CATEG, CYC_CODE, BAL_DEB_N, BAL_CRE_N, BAL_DEB_NP1, BAL_CRE_NP1, BAL_DEB_N_REV, "
        "BAL_CRE_N_REV, BAL_DEB_NP1_REV, BAL_CRE_NP1_REV, BAL_REV, COL_CODE_REV, COL_CODE_SUP, BAL_REV_NP1, "
        "COL_CODE_REV_NP1, COL_CODE_SUP_NP1 FROM BALANCE ORDER BY CPT_CODE");
    for (const std::string& l : Lignes("DB_D_COMPTA", "SELECT * FROM CYCLE_VAL_SURV ORDER BY CYC_CODE")) e.push_back(l);
    return e;
  };
  TKELSemaphoreCompta semaphores(Horloge.Pour("PC1@a¤1"));
  preparer();
  {
    TMajBalance maj("DB_D_COMPTA", &semaphores, Liens);
    for (const TMouvementBalance& m : mouvements)
      maj.MAJBalance(m.Compte, m.Debit, m.Credit, m.Date, false, m.IgnorerRazVisasNp1, false, m.RazVisasRevCompte);
  }
  const std::vector<std::string> unAUn = etat();
  preparer();
  {
    TMajBalance maj("DB_D_COMPTA", &semaphores, Liens);
    maj.SetResultatAJour(true);
    maj.MAJBalanceMouvements(mouvements);
    EXPECT_FALSE(maj.ResultatAJour());
  }
  EXPECT_EQ(etat(), unAUn);
  // What the run leaves: sums by column, the marks taken away, the new account's row, no semaphore.
  EXPECT_EQ(Montants("606000"), (TMontants{{C(110), Currency(), C(2.25), C(1), C(2.25), Currency(), Currency(),
                                           C(1)}}));
  EXPECT_EQ(Montants("411000").V[0], C(103));
  EXPECT_EQ(Valeur("BALANCE", "445660", "BAL_REV"), "N");
  EXPECT_TRUE(Lignes("DB_D_COMPTA", "SELECT SE_CODE FROM SEMAPHORE").empty());
}

// ---- Rebuild against the entries -----------------------------------------------------------------------------

TEST_F(Balance, LaReconstructionEgaleLaSommeDesEcrituresEtLesMisesAJour) {
  Dates.DateRevision = EncodeDate(2025, 9, 30);
  const std::vector<std::string> comptes{"101300", "218300", "401000", "411000", "445660", "512000",
                                         "606100", "613200", "706000", "C0001",  "C0002",  "F0001"};
  for (const std::string& c : comptes) Compte(c);
  // 3000 lines over N and N+1, amounts with cents, in one write block.
  std::map<std::string, TMontants> attendu;
  TKELDataBase& base = KELBdd::ObtenirDataBase("DB_D_COMPTA");
  base.DebutBlocTransactionnel(false);
  uint32_t graine = 12345;
  const auto hasard = [&graine](uint32_t n) {
    graine = graine * 1103515245u + 12345u;
    return (graine >> 8) % n;
  };
  std::vector<std::tuple<std::string, TDateTime, Currency, Currency>> lignes;
  for (int i = 0; i < 3000; ++i) {
    const std::string cpt = comptes[hasard(comptes.size())];
    const TDateTime date = Debut + hasard(540);
    const Currency montant = Currency::DepuisBrut(static_cast<int64_t>(hasard(10000000)) * 100);
    const bool debit = hasard(2) == 0;
    Ligne(cpt, date, debit ? montant : Currency(), debit ? Currency() : montant);
    lignes.emplace_back(cpt, date, debit ? montant : Currency(), debit ? Currency() : montant);
    TMontants& m = attendu[cpt];
    const int n = date > Fin ? 2 : 0;
    const int rev = date > Dates.DateRevision ? 6 : 4;
    m.V[n + (debit ? 0 : 1)] += montant;
    m.V[rev + (debit ? 0 : 1)] += montant;
  }
  base.FinBlocTransactionnel();

  // A stale balance with an account that no longer moves.
  SQL("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, BAL_DEB_N) VALUES (\"411000\", \"C\", 99)");
  SQL("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, BAL_DEB_N) VALUES (\"999999\", \"G\", 5)");
  TKELSemaphoreCompta semaphores(Horloge.Pour("PC1@a¤1"));
  {
    TMajBalance maj("DB_D_COMPTA", &semaphores, Liens);
    maj.CreerBalance();
    for (const std::string& c : comptes) EXPECT_EQ(Montants(c), attendu[c]) << c;
    EXPECT_EQ(KELBdd::CompterNbEnregTable("DB_D_COMPTA", "BALANCE"), static_cast<int>(comptes.size()));
    EXPECT_EQ(Valeur("BALANCE", "C0001", "CPT_CATEG"), "C");
    EXPECT_EQ(Valeur("BALANCE", "401000", "CYC_CODE"), "K");
    EXPECT_EQ(Valeur("COMPTE", "706000", "CPT_ACT"), "O");
    EXPECT_TRUE(maj.DossierAvecCompteActif());
  }

  // The same totals line by line, as the entry writes keep them (one hold of the semaphore for the run).
  SQL("DELETE * FROM BALANCE");
  TMajBalance maj("DB_D_COMPTA", &semaphores, Liens);
  ASSERT_EQ(semaphores.Activer(SemaphoreMAJBalance, false), TResultatSemaphore::Succes);
  for (const auto& [cpt, date, debit, credit] : lignes)
    maj.MAJBalance(cpt, debit, credit, date, false, false, false, false);
  semaphores.Desactiver(SemaphoreMAJBalance);
  for (const std::string& c : comptes) EXPECT_EQ(Montants(c), attendu[c]) << c;
}

// A dossier kept on the SQLite store, rebuilt while it holds nothing, then again once it holds an entry.
TEST_F(Balance, ReconstructionDUnDossierSQLiteVidePuisRempli) {
  const std::string fichier = Chemin("dossiers/1D2/D_COMPTA.MDB");
  fs::create_directories(Chemin("dossiers/1D2"));
  CreerBaseDepuisStructureCopie(Chemin("prog/Base/DB_D_COMPTA.STRUCT"), fichier);
  TKELDataBase& dossier = *TKELDataBase::ChercherDataBase("DB_D_COMPTA");
  dossier.Close();
  dossier.CreerMoteur(TTypeMoteurKEL::SQLite());
  InitBDD(&dossier, fichier, false);
  ASSERT_EQ(dossier.Moteur()->NomMoteur(), "SQLite");
  TKELSemaphoreCompta semaphores(Horloge.Pour("PC1@a¤1"));
  TMajBalance maj("DB_D_COMPTA", &semaphores, Liens);
  EXPECT_NO_THROW(maj.CreerBalance());
  EXPECT_EQ(KELBdd::CompterNbEnregTable("DB_D_COMPTA", "BALANCE"), 0);

  Compte("601000");
  Ligne("601000", EncodeDate(2025, 3, 15), C(12.5), Currency());
  maj.CreerBalance();
  EXPECT_EQ(Montants("601000").V[0], C(12.5));
  EXPECT_EQ(Valeur("COMPTE", "601000", "CPT_ACT"), "O");
}

TEST_F(Balance, LaReconstructionLaisseLesSimulationsHorsDeN) {
  Compte("606100");
  Ligne("606100", EncodeDate(2025, 4, 1), C(100), Currency());
  Ligne("606100", EncodeDate(2025, 4, 2), C(7), Currency(), "SIMU_1");
  Ligne("606100", EncodeDate(2026, 2, 1), C(3), Currency(), "SIMU_2");
  // Its reference only begins like a simulation's: an entry of N.
  Ligne("606100", EncodeDate(2025, 4, 3), C(20), Currency(), "SIMULATION");
  TKELSemaphoreCompta semaphores(Horloge.Pour("PC1@a¤1"));
  TMajBalance maj("DB_D_COMPTA", &semaphores, Liens);
  maj.CreerBalance();
  // The period following N takes every entry.
  EXPECT_EQ(Montants("606100").V[0], C(120));
  EXPECT_EQ(Montants("606100").V[2], C(3));
}

// With the revision date after N, a movement dated inside N, or a rebuild that clears marks of N, makes the
// simulated entries of N+1 out of date: the revision reads PAR_INIT_ECR_SIMU to offer to make them again.
TEST_F(Balance, UneEcritureDeNApresLaRevisionRendLesSimulationsPerimees) {
  const auto simu = [] { return Lignes("DB_D_COMPTA", "SELECT PAR_INIT_ECR_SIMU FROM PARAMETRE").at(0); };
  Compte("606000");
  SQL("INSERT INTO PARAMETRE (PAR_INIT_ECR_SIMU) VALUES (\"F\")");
  Dates.DateRevision = Fin + 60;
  TKELSemaphoreCompta semaphores(Horloge.Pour("PC1@a¤1"));
  TMajBalance maj("DB_D_COMPTA", &semaphores, Liens);
  // No simulated entry: nothing to make again.
  maj.MAJBalance("606000", C(10), Currency(), EncodeDate(2025, 6, 1), false, false, false, false);
  EXPECT_EQ(simu(), "F");
  Ligne("606000", Fin + 1, C(5), Currency(), "SIMU_REP");
  maj.MAJBalance("606000", C(10), Currency(), Fin + 1, false, false, false, false);
  EXPECT_EQ(simu(), "F");
  maj.MAJBalance("606000", C(10), Currency(), EncodeDate(2025, 6, 1), false, false, false, false);
  EXPECT_EQ(simu(), "T");

  SQL("UPDATE PARAMETRE SET PAR_INIT_ECR_SIMU = \"F\"");
  SQL("INSERT INTO COMPTE_DEREVISE (CPT_CODE, CD_N, CD_NP1) VALUES (\"606000\", FALSE, TRUE)");
  maj.CreerBalance();
  EXPECT_EQ(simu(), "F");
  SQL("INSERT INTO COMPTE_DEREVISE (CPT_CODE, CD_N, CD_NP1) VALUES (\"606000\", TRUE, FALSE)");
  maj.CreerBalance();
  EXPECT_EQ(simu(), "T");
}

// A new dossier's PARAMETRE table holds no row: the simulations made out of date are marked all the same, by a
// movement as by a rebuild.
TEST_F(Balance, SimulationsPerimeesMarqueesSansLigneDeParametres) {
  Compte("606000");
  Ligne("606000", Fin + 1, C(5), Currency(), "SIMU_REP");
  Dates.DateRevision = Fin + 60;
  for (const bool reconstruction : {false, true}) {
    SCOPED_TRACE(reconstruction ? "reconstruction" : "mouvement");
    SQL("DELETE FROM PARAMETRE");
    TKELSemaphoreCompta semaphores(Horloge.Pour("PC1@a¤1"));
    TMajBalance maj("DB_D_COMPTA", &semaphores, Liens);
    if (reconstruction) {
      SQL("INSERT INTO COMPTE_DEREVISE (CPT_CODE, CD_N, CD_NP1) VALUES (\"606000\", TRUE, FALSE)");
      maj.CreerBalance();
    } else {
      maj.MAJBalance("606000", C(10), Currency(), EncodeDate(2025, 6, 1), false, false, false, false);
    }
    EXPECT_EQ(Lignes("DB_D_COMPTA", "SELECT PAR_INIT_ECR_SIMU FROM PARAMETRE"), std::vector<std::string>{"T"});
  }
}

TEST_F(Balance, UnCompteDeLHistoriqueSeulEstActiveEtSesVisasEffaces) {
  Compte("401000");
  Compte("512000", "O");
  SQL("INSERT INTO HISTO_LIGNE_ECRITURE (HLE_CODE, HE_CODE, CPT_CODE, HLE_DEB_PIV) VALUES (1, 1, \"401000\", 50)");
  // 512000 is marked active but has no movement anywhere: its stale row goes.
  SQL("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, BAL_DEB_N) VALUES (\"512000\", \"G\", 8)");
  SQL("INSERT INTO BALANCE (CPT_CODE, BAL_REV, COL_CODE_REV, COL_CODE_SUP, BAL_REV_NP1, COL_CODE_SUP_NP1) VALUES "
      "(\"401000\", \"O\", \"REV\", \"SUP\", \"O\", \"SUP\")");
  SQL("INSERT INTO COMPTE_DEREVISE (CPT_CODE, CD_N, CD_NP1) VALUES (\"401000\", TRUE, FALSE)");
  TKELSemaphoreCompta semaphores(Horloge.Pour("PC1@a¤1"));
  TMajBalance maj("DB_D_COMPTA", &semaphores, Liens);
  maj.CreerBalance();
  EXPECT_EQ(Lignes("DB_D_COMPTA",
                   "SELECT CPT_CODE, CPT_CATEG, BAL_REV, COL_CODE_REV, COL_CODE_SUP, BAL_REV_NP1, "
                   "COL_CODE_SUP_NP1 FROM BALANCE ORDER BY CPT_CODE"),
            (std::vector<std::string>{"401000|G|N|||O|SUP"}));
  EXPECT_EQ(Montants("401000"), TMontants());
  EXPECT_EQ(Valeur("COMPTE", "401000", "CPT_ACT"), "O");
  EXPECT_EQ(KELBdd::CompterNbEnregTable("DB_D_COMPTA", "COMPTE_DEREVISE"), 0);

  // The realignment: the history keeps 401000 active, 512000 has no movement.
  maj.RecadrerCompteActiveDesactive();
  EXPECT_EQ(Lignes("DB_D_COMPTA", "SELECT CPT_CODE, CPT_ACT FROM COMPTE ORDER BY CPT_CODE"),
            (std::vector<std::string>{"401000|O", "512000|N"}));
  EXPECT_TRUE(maj.DossierAvecCompteActif());
}

// The realignment walks the ordinary accounts: a collective account, which no line names, keeps its mark.
TEST_F(Balance, LeRecadrageLaisseLesCollectifs) {
  Compte("606100", "O");
  SQL("INSERT INTO COMPTE (CPT_CODE, CPT_ACT, CPT_COL) VALUES (\"411000\", \"O\", TRUE)");
  TKELSemaphoreCompta semaphores(Horloge.Pour("PC1@a¤1"));
  TMajBalance maj("DB_D_COMPTA", &semaphores, Liens);
  maj.RecadrerCompteActiveDesactive();
  EXPECT_EQ(Lignes("DB_D_COMPTA", "SELECT CPT_CODE, CPT_ACT FROM COMPTE ORDER BY CPT_CODE"),
            (std::vector<std::string>{"411000|O", "606100|N"}));
}

TEST_F(Balance, UneReconstructionAnnuleeLaisseLaBalance) {
  Compte("606100");
  Ligne("606100", EncodeDate(2025, 4, 1), C(100), Currency());
  SQL("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, BAL_DEB_N) VALUES (\"606100\", \"G\", 12)");
  TKELSemaphoreCompta autre(Horloge.Pour("PC2@b¤1"));
  ASSERT_EQ(autre.Activer(SemaphoreMAJBalance, false), TResultatSemaphore::Succes);
  TAttente::DefinirFabrique([](TAttente& proprietaire) { return std::make_unique<TFormAttenteAnnulee>(proprietaire); });
  TKELSemaphoreCompta semaphores(Horloge.Pour("PC1@a¤1"));
  TMajBalance maj("DB_D_COMPTA", &semaphores, Liens);
  maj.CreerBalance();
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0],
            "Attention ! La création de la balance a été annulée, ce qui peut entraîner des erreurs. "
            "\r\nUne analyse du dossier serait préférable une fois celui-ci disponible.");
  EXPECT_EQ(Montants("606100").V[0], C(12));
  autre.Desactiver(SemaphoreMAJBalance);
}

// The wait windows of the rebuild, of its reclassification and of the accounts' active mark, as their window
// first shows them.
class TFormAttenteNotee : public IFormAttente {
public:
  TFormAttenteNotee(TAttente& Proprietaire, std::vector<std::string>& Vus) : FProprietaire(Proprietaire), FVus(Vus) {}
  void AppliquerTitre(const std::string&) override {}
  void AppliquerTexte(const std::string&) override {}
  void AppliquerPosition(int) override {}
  void AppliquerValeurMax(int) override {}
  void AppliquerBoutonAnnuler(bool) override {}
  void Rafraichir() override {}
  void ExecuterModal() override {
    FVus.push_back(FProprietaire.Titre() + " | " + FProprietaire.Texte());
    FErreur = FProprietaire.LancerTraitement(&FProprietaire);
  }
  bool Annule() const override { return false; }
  bool Erreur() const override { return FErreur; }

private:
  TAttente& FProprietaire;
  std::vector<std::string>& FVus;
  bool FErreur = false;
};

TEST_F(Balance, LesFenetresDAttenteDeLaBalance) {
  Compte("606100");
  std::vector<std::string> vus;
  TAttente::DefinirFabrique([&vus](TAttente& p) { return std::make_unique<TFormAttenteNotee>(p, vus); });
  TKELSemaphoreCompta semaphores(Horloge.Pour("PC1@a¤1"));
  TMajBalance maj("DB_D_COMPTA", &semaphores, Liens);
  maj.CreerBalance();
  maj.RecadrerCompteActiveDesactive();
  // The rebuild, its reclassification by cycle, then the active mark.
  EXPECT_EQ(vus, (std::vector<std::string>{"Patientez... | Création de la balance...",
                                           "Mise à jour des cycles... | Traitement en cours...",
                                           "Patientez... | Vérification de l'activation des comptes..."}));
}

TEST_F(Balance, UneErreurDeReconstructionEstRemonteeAvecSonMessage) {
  SQL("DROP TABLE COMPTE_DEREVISE");
  TKELSemaphoreCompta semaphores(Horloge.Pour("PC1@a¤1"));
  TMajBalance maj("DB_D_COMPTA", &semaphores, Liens);
  // The wait window shows the failure, then abandons.
  EXPECT_THROW(maj.CreerBalance(), EAbort);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0].rfind("Erreur lors de la création de la balance !\r\n\r\n(", 0), 0u) << Messages[0];
  EXPECT_TRUE(Lignes("DB_D_COMPTA", "SELECT SE_CODE FROM SEMAPHORE").empty());
}

// ---- Two writers ---------------------------------------------------------------------------------------------

// Two writers standing for two processes: a second connection to the dossier and two semaphore objects with
// different session codes.
class BalanceDeuxRedacteurs : public Balance {
protected:
  BalanceDeuxRedacteurs() { Ouvrir("DB_D_COMPTA_B", FichierDossier("1D1")); }
  TKELSemaphoreCompta semA{Horloge.Pour("PC1@a¤1")};
  TKELSemaphoreCompta semB{Horloge.Pour("PC2@b¤1")};
};

TEST_F(BalanceDeuxRedacteurs, AucuneMiseAJourPerdue) {
  TMajBalance a("DB_D_COMPTA", &semA, Liens);
  TMajBalance b("DB_D_COMPTA_B", &semB, Liens);

  // Alternating writes on two connections, each adding to what the other left.
  Currency total;
  for (int i = 1; i <= 100; ++i) {
    TMajBalance& w = i % 2 == 0 ? a : b;
    w.MAJBalance("606100", Currency::DepuisBrut(i * 100), Currency(), EncodeDate(2025, 3, 1), false, false, false,
                 false);
    total += Currency::DepuisBrut(i * 100);
  }
  EXPECT_EQ(Montants("606100").V[0], total);
  EXPECT_EQ(Montants("606100", "DB_D_COMPTA_B").V[0], total);

  // B holds the semaphore in the middle of its work; A waits, and B's write lands while A waits: A adds to it.
  ASSERT_EQ(semB.Activer(SemaphoreMAJBalance, false), TResultatSemaphore::Succes);
  Horloge.PendantAttente = [&] {
    b.MAJBalance("606100", C(5), Currency(), EncodeDate(2025, 3, 1), false, false, false, false);
    semB.Desactiver(SemaphoreMAJBalance);
  };
  a.MAJBalance("606100", C(10), Currency(), EncodeDate(2025, 3, 1), false, false, false, false);
  EXPECT_GT(Horloge.Patiente(), 0);
  EXPECT_EQ(Montants("606100").V[0], total + C(15));
  EXPECT_TRUE(Lignes("DB_D_COMPTA", "SELECT SE_CODE FROM SEMAPHORE").empty());
}

// A run of movements takes the semaphore once: its row stays for the whole run, another writer waits for the
// end of the run and then adds to what the run left; the run's owner gives it back at the latest when it goes.
TEST_F(BalanceDeuxRedacteurs, UneSerieDeMouvementsTientLeSemaphoreJusquASaFin) {
  TMajBalance b("DB_D_COMPTA_B", &semB, Liens);
  {
    TMajBalance a("DB_D_COMPTA", &semA, Liens);
    a.TenirSemaphore();
    a.TenirSemaphore();
    for (int i = 0; i < 3; ++i)
      a.MAJBalance("606100", C(10), Currency(), EncodeDate(2025, 3, 1), false, false, false, false);
    EXPECT_EQ(semA.Compteur(SemaphoreMAJBalance), 1);
    EXPECT_EQ(Lignes("DB_D_COMPTA", "SELECT SE_VAL FROM SEMAPHORE"), std::vector<std::string>{"PC1@a¤1"});

    Horloge.PendantAttente = [&] { a.LibererSemaphoreTenu(); };
    b.MAJBalance("606100", C(5), Currency(), EncodeDate(2025, 3, 1), false, false, false, false);
    EXPECT_GT(Horloge.Patiente(), 0);
    EXPECT_FALSE(a.SemaphoreTenu());
    EXPECT_EQ(Montants("606100").V[0], C(35));

    a.TenirSemaphore();
    EXPECT_EQ(Lignes("DB_D_COMPTA", "SELECT SE_VAL FROM SEMAPHORE"), std::vector<std::string>{"PC1@a¤1"});
  }
  EXPECT_EQ(semA.Compteur(SemaphoreMAJBalance), 0);
  EXPECT_TRUE(Lignes("DB_D_COMPTA", "SELECT SE_CODE FROM SEMAPHORE").empty());
}

// ---- Web copy ----------------------------------------------------------------------------------------------------

class BalanceWeb : public Balance {
protected:
  BalanceWeb() {
    fs::create_directories(Chemin("web"));
    CreerBaseDepuisStructureCopie(Chemin("prog/Base/DB_D_COMPTA.STRUCT"), FichierWeb());
  }
  std::string FichierWeb() const { return Chemin("web/D_COMPTA.MDB"); }
  std::vector<std::string> BalanceDe(const std::string& Alias) {
    return Lignes(Alias,
                  "SELECT CPT_CODE, CPT_CATEG, CYC_CODE, BAL_DEB_N, BAL_CRE_NP1, BAL_DEB_N_REV, BAL_REV "
                  "FROM BALANCE ORDER BY CPT_CODE");
  }
};

TEST_F(BalanceWeb, LeMouvementSurLaCopieWeb) {
  Ouvrir("DB_WEB", FichierWeb());
  TKELDataBase& web = KELBdd::ObtenirDataBase("DB_WEB");
  SQL("INSERT INTO COMPTE (CPT_CODE, CPT_ACT) VALUES (\"606100\", \"N\")", "DB_WEB");
  MAJBalanceMySQL(web, "606100", "H", 'G', C(10.5), C(1), EncodeDate(2025, 5, 1), Fin);
  MAJBalanceMySQL(web, "606100", "H", 'G', C(0.25), Currency(), EncodeDate(2025, 5, 2), Fin);
  MAJBalanceMySQL(web, "606100", "H", 'G', C(3), C(4), Fin + 1, Fin);
  MAJBalanceMySQL(web, "C0001", "K", 'C', Currency(), Currency(), Fin, Fin);
  EXPECT_EQ(Lignes("DB_WEB",
                   "SELECT CPT_CODE, CPT_CATEG, CYC_CODE, BAL_DEB_N, BAL_CRE_N, BAL_DEB_NP1, BAL_CRE_NP1 "
                   "FROM BALANCE ORDER BY CPT_CODE"),
            (std::vector<std::string>{"606100|G|H|10,75|1|3|4", "C0001|C|K|0|0||"}));
  EXPECT_EQ(KELBdd::RecupererValeurChampStr("DB_WEB", "COMPTE", "CPT_CODE", "606100", "CPT_ACT"), "O");
}

TEST_F(BalanceWeb, LaCopieNePartQueVersUneCopieConnecteeEtEstAttendue) {
  Compte("606100");
  Ligne("606100", EncodeDate(2025, 4, 1), C(100), Currency());
  Compte("C0001");
  Ligne("C0001", EncodeDate(2026, 1, 5), Currency(), C(12.34));
  Dates.DateRevision = EncodeDate(2025, 6, 30);
  std::atomic<int> ouvertures{0};
  Liens.OuvrirBaseWeb = [this, &ouvertures](TKELDataBase& Base) {
    ++ouvertures;
    InitBDD(&Base, FichierWeb(), false);
  };
  TKELSemaphoreCompta semaphores(Horloge.Pour("PC1@a¤1"));
  {
    TMajBalance maj("DB_D_COMPTA", &semaphores, Liens);
    maj.CreerBalance();
    maj.AttendreCopieBalance();
  }
  bool publication = true;
  Liens.DossierWebConnecte = [&publication](bool IgnorerPublication) { return IgnorerPublication || !publication; };
  {
    TMajBalance maj("DB_D_COMPTA", &semaphores, Liens);
    maj.CreerBalanceMySQL();
  }
  EXPECT_EQ(ouvertures.load(), 0);

  publication = false;
  {
    TMajBalance maj("DB_D_COMPTA", &semaphores, Liens);
    maj.CreerBalance();
    // The owner's end joins the thread.
  }
  EXPECT_EQ(ouvertures.load(), 1);
  Ouvrir("DB_WEB", FichierWeb());
  EXPECT_EQ(BalanceDe("DB_WEB"), BalanceDe("DB_D_COMPTA"));
  EXPECT_EQ(BalanceDe("DB_WEB").size(), 2u);

  // A failure of the thread only reaches the report channel.
  Liens.OuvrirBaseWeb = [](TKELDataBase&) { throw EGestion("serveur absent"); };
  TMajBalance maj("DB_D_COMPTA", &semaphores, Liens);
  EXPECT_NO_THROW(maj.CreerBalanceMySQL());
  maj.AttendreCopieBalance();
  EXPECT_NE(Rapport().find("Une erreur est survenue lors de la synchronisation de la balance : serveur absent"),
            std::string::npos);

  // The movement goes to the web copy too, unless asked not to.
  std::vector<std::string> web;
  Liens.MAJBalanceMySQL = [&web](const std::string& Cpt, const std::string& Cyc, char Categ, Currency Debit,
                                 Currency Credit, TDateTime) {
    web.push_back(Cpt + "|" + Cyc + "|" + Categ + "|" + CurrToStr(Debit) + "|" + CurrToStr(Credit));
  };
  TMajBalance maj2("DB_D_COMPTA", &semaphores, Liens);
  maj2.MAJBalance("F0001", C(2.5), Currency(), Debut, true, false, false, false);
  maj2.MAJBalance("F0001", C(2.5), C(1), Debut, false, false, false, false);
  EXPECT_EQ(web, (std::vector<std::string>{"F0001|K|F|2,5|1"}));
}

}  // namespace
