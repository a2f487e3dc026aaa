// The report file, the trace and its cache, the trace-mode warning and the dated log with its daily
// rotation. Each test works in its own temporary folder and fixes the clock where it checks stamps.
#include <gtest/gtest.h>

#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "foundation/Conversions.h"
#include "foundation/ExpressionReguliere.h"
#include "foundation/KELParametre.h"
#include "foundation/KELSysteme.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/U_KELLog.h"

using namespace kel;
namespace fs = std::filesystem;

namespace {

constexpr TDateTime Jour14Mars2024 = 45365, Jour15Mars2024 = 45366, Jour16Mars2024 = 45367;

TDateTime gMaintenant = 0;
TDateTime HorlogeTest() { return gMaintenant; }

TDateTime Heure(int h, int n, int s, int ms = 0) { return ((h * 60 + n) * 60 + s + ms / 1000.0) / 86400.0; }

std::string LireOctets(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

void EcrireOctets(const fs::path& p, const std::string& octets) {
  std::ofstream f(p, std::ios::binary);
  f << octets;
}

// Lines ended by CRLF; a final piece without CRLF is kept (and would show a missing line end).
std::vector<std::string> Lignes(const fs::path& p) {
  std::vector<std::string> r;
  std::string t = LireOctets(p);
  size_t debut = 0;
  for (size_t pos = t.find("\r\n"); pos != std::string::npos; pos = t.find("\r\n", debut)) {
    r.push_back(t.substr(debut, pos - debut));
    debut = pos + 2;
  }
  if (debut < t.size()) r.push_back(t.substr(debut));
  return r;
}

class KELLogTest : public ::testing::Test {
protected:
  void SetUp() override {
    FDossier = fs::temp_directory_path() /
               ("kellog_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(FDossier);
    fs::create_directories(FDossier);
    gMaintenant = Jour15Mars2024 + Heure(10, 20, 30, 456);
    KELLog::DefinirHorloge(HorlogeTest);
  }
  void TearDown() override {
    KELLog::DefinirHorloge(nullptr);
    // The channel's file and the tracing switch belong to the process: the next test starts without them.
    KELLog::Finaliser();
    std::error_code ec;
    fs::remove_all(FDossier, ec);
  }
  // Opens the report file "erreurs.rpt" of the test folder.
  fs::path OuvrirRapport() {
    EXPECT_TRUE(KELLog::CreerFichierLog(FDossier.string(), "erreurs.rpt", false));
    return FDossier / "erreurs.rpt";
  }

  fs::path FDossier;
};

const std::string Tampon = "15/03/2024 10:20:30:456 ";

}  // namespace

TEST_F(KELLogTest, CreerFichierLogEtEntete) {
  EXPECT_FALSE(KELLog::EstFichierErreurActif());
  ASSERT_TRUE(KELLog::CreerFichierLog(FDossier.string(), "", false));
  const fs::path attendu = FDossier / ("erreurs_" + KELSysteme::ObtenirNomExecutable() + ".rpt");
  EXPECT_EQ(KELLog::ObtenirNomFichierErreurEnCours(), attendu.string());
  EXPECT_TRUE(KELLog::EstFichierErreurActif());
  const std::string entete = Tampon + "Rapport d'erreurs (" + KELSysteme::ObtenirNomOrdinateur() + "/" +
                             KELSysteme::ObtenirNomUtilisateur() + ")\r\n";
  EXPECT_EQ(LireOctets(attendu), entete);

  // A second opening empties the file; a trailing "/" of the folder is not doubled.
  KELLog::Signaler("ligne");
  ASSERT_TRUE(KELLog::CreerFichierLog(FDossier.string() + "/", "", true));
  EXPECT_EQ(KELLog::ObtenirNomFichierErreurEnCours(), attendu.string());
  EXPECT_EQ(LireOctets(attendu), entete);

  // A folder that does not exist leaves the channel silent.
  EXPECT_FALSE(KELLog::CreerFichierLog((FDossier / "absent").string(), "", false));
  EXPECT_FALSE(KELLog::EstFichierErreurActif());
  EXPECT_EQ(KELLog::ObtenirNomFichierErreurEnCours(), "");
  EXPECT_NO_THROW(KELLog::Signaler("rien"));
  KELLog::Activer();
  EXPECT_NO_THROW(KELLog::Ecrire("M", "rien"));
  EXPECT_EQ(LireOctets(attendu), entete);
}

TEST_F(KELLogTest, SignalerUneLigneParAppelEnCp1252) {
  const fs::path rapport = OuvrirRapport();
  KELLog::Signaler("a\r\nb é€☃");
  KELLog::Signaler("");
  KELLog::Signaler("enveloppe\n  [EConvertError]M");
  const std::vector<std::string> l = Lignes(rapport);
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[1], Tampon + "a b \xE9\x80?");
  EXPECT_EQ(l[2], Tampon);
  EXPECT_EQ(l[3], Tampon + "enveloppe   [EConvertError]M");
}

TEST_F(KELLogTest, FichierEffaceRecreeAvecUneLigneDAvertissement) {
  const fs::path rapport = OuvrirRapport();
  fs::remove(rapport);
  KELLog::Signaler("après");
  const std::vector<std::string> l = Lignes(rapport);
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0], Tampon + "*** Droits insuffisants sur le r\xE9pertoire (droit de listage) ou fichier de log "
                           "recr\xE9\xE9 suite \xE0 effacement !");
  EXPECT_EQ(l[1], Tampon + "apr\xE8s");
}

TEST_F(KELLogTest, EcritureImpossibleLeveEFOpenError) {
  const fs::path rapport = OuvrirRapport();
  fs::remove(rapport);
  fs::create_directory(rapport);
  try {
    KELLog::Signaler("texte");
    FAIL() << "EFOpenError attendue";
  } catch (const EFOpenError& e) {
    EXPECT_EQ(e.Message(), "Ecriture dans le fichier de log impossible (\"" + KELSysteme::ObtenirNomUtilisateur() +
                               "\"/\"" + rapport.string() + "\"/\"texte\"/\"Is a directory\") !");
  }
  // A trace line goes through the same write when tracing is on, and to the cache when it is off.
  EXPECT_NO_THROW(KELLog::Ecrire("M", "t"));
  KELLog::Activer();
  EXPECT_THROW(KELLog::Ecrire("M", "t"), EFOpenError);
}

TEST_F(KELLogTest, LignesDeTraceActive) {
  const fs::path rapport = OuvrirRapport();
  KELLog::Activer();
  const std::string longue = std::string(1020, 'x') + "éééééééééé";  // 1030 characters
  std::string accents;
  for (int i = 0; i < 600; ++i) accents += "é";
  struct Cas {
    std::string methode, texte, attendu;  // attendu: the line after "TRACE|(<n>)|"
  } cas[] = {
      {"M", "", "M"},
      {"TKELMoteurMySQL.Executer", "a\r\nb", "TKELMoteurMySQL.Executer -> a<CRLF>b"},
      {"M", longue, "M -> " + std::string(1020, 'x') + "\xE9\xE9\xE9\xE9[...]"},
      {"M", std::string(1024, 'y'), "M -> " + std::string(1024, 'y')},
      {"M", accents, "M -> " + std::string(600, '\xE9')},  // 1,200 bytes, 600 characters: kept whole
      {"M", "\r\na\r\n", "M -> <CRLF>a<CRLF>"},
      // A lone LF (an exception's wrapped message) or CR is a line break too: the trace stays one line.
      {"M", "a\n  [EDivers] b\rc\n\r\n", "M -> a<CRLF>  [EDivers] b<CRLF>c<CRLF><CRLF>"},
  };
  for (const Cas& c : cas) KELLog::Ecrire(c.methode, c.texte);
  const std::vector<std::string> l = Lignes(rapport);
  ASSERT_EQ(l.size(), 1 + std::size(cas));
  const TExpressionReguliere prefixe(Tampon + R"(TRACE\|\(\d+\)\|)");
  for (size_t i = 0; i < std::size(cas); ++i) {
    TCorrespondance m;
    ASSERT_TRUE(prefixe.ChercheAuDebut(l[i + 1], m)) << l[i + 1];
    EXPECT_EQ(m.Suite(), cas[i].attendu);
  }
  // Tracing on, nothing goes to the cache.
  TStringList cache;
  KELLog::AjouterErreursEnCache(cache);
  EXPECT_TRUE(cache.empty());

  // Tracing off, the cache keeps the same lines (in UTF-8).
  KELLog::Desactiver();
  for (const Cas& c : cas) KELLog::Ecrire(c.methode, c.texte);
  KELLog::AjouterErreursEnCache(cache);
  ASSERT_EQ(cache.size(), std::size(cas));
  for (size_t i = 0; i < std::size(cas); ++i) {
    std::string attendu = cas[i].attendu;
    if (i == 2) attendu = "M -> " + std::string(1020, 'x') + "éééé[...]";
    if (i == 4) attendu = "M -> " + accents;
    EXPECT_EQ(cache[i], Tampon + "TRACE|" + attendu);
  }
}

TEST_F(KELLogTest, TraceSuspendueNiEcriteNiGardee) {
  const fs::path rapport = OuvrirRapport();
  {
    KELLog::TTraceSuspendue suspendue;
    KELLog::Ecrire("M", "cache");
    KELLog::Activer();
    {
      KELLog::TTraceSuspendue imbriquee;
      KELLog::Ecrire("M", "imbriquee");
    }
    KELLog::Ecrire("M", "rapport");
    KELLog::Signaler("signal");
    // Another thread traces as usual.
    std::thread([] { KELLog::Ecrire("T", "autre"); }).join();
  }
  KELLog::Ecrire("M", "reprise");
  const std::vector<std::string> l = Lignes(rapport);
  ASSERT_EQ(l.size(), 4u);
  EXPECT_NE(l[1].find("signal"), std::string::npos);
  EXPECT_NE(l[2].find("T -> autre"), std::string::npos);
  EXPECT_NE(l[3].find("M -> reprise"), std::string::npos);
  KELLog::Desactiver();
  TStringList cache;
  KELLog::AjouterErreursEnCache(cache);
  EXPECT_TRUE(cache.empty());
}

// A destructor that traces once the thread's own objects are gone (a window freed at exit traces its closing):
// the line is still made and kept. The object below is made before the thread's first trace, so it is destroyed
// after the text the trace lines are made in.
TEST_F(KELLogTest, TraceDansUnDestructeurDeFinDeThread) {
  struct TTraceALaFin {
    ~TTraceALaFin() { KELLog::Ecrire("Fin", "destructeur"); }
  };
  std::thread([] {
    thread_local TTraceALaFin fin;
    (void)&fin;
    KELLog::Ecrire("T", "premiere ligne du fil, assez longue pour son propre tas");
  }).join();
  TStringList cache;
  KELLog::AjouterErreursEnCache(cache);
  ASSERT_EQ(cache.size(), 2u);
  EXPECT_EQ(cache[0], Tampon + "TRACE|T -> premiere ligne du fil, assez longue pour son propre tas");
  EXPECT_EQ(cache[1], Tampon + "TRACE|Fin -> destructeur");
}

// On the system clock, a kept line is stamped, to the millisecond, with the moment it was written: read back later
// and from another thread, its stamp lies between the clock's readings just before and just after it.
TEST_F(KELLogTest, CacheHorodateALHorlogeDuSysteme) {
  KELLog::DefinirHorloge(nullptr);
  const TDateTime avant = Now();
  KELLog::Ecrire("M", "ligne");
  const TDateTime apres = Now();
  TStringList cache;
  std::thread([&] { KELLog::AjouterErreursEnCache(cache); }).join();
  ASSERT_EQ(cache.size(), 1u);
  TCorrespondance m;
  ASSERT_TRUE(TExpressionReguliere(R"((\d\d)/(\d\d)/(\d{4}) (\d\d):(\d\d):(\d\d):(\d{3}) TRACE\|M -> ligne)")
                  .Correspond(cache[0], m))
      << cache[0];
  const auto n = [&](int i) { return std::stoi(m[i]); };
  const TDateTime lu = EncodeDate(n(3), n(2), n(1)) + EncodeTime(n(4), n(5), n(6), n(7));
  EXPECT_LE(FormatDateTime("yyyymmddhhnnsszzz", avant), FormatDateTime("yyyymmddhhnnsszzz", lu));
  EXPECT_LE(FormatDateTime("yyyymmddhhnnsszzz", lu), FormatDateTime("yyyymmddhhnnsszzz", apres));
}

TEST_F(KELLogTest, CacheDesTrenteDernieresLignes) {
  const fs::path rapport = OuvrirRapport();
  for (int i = 1; i <= 45; ++i) KELLog::Ecrire("M", "l" + std::to_string(i));
  EXPECT_EQ(Lignes(rapport).size(), 1u);  // tracing off: nothing in the report file

  TStringList liste{"avant"};
  KELLog::AjouterErreursEnCache(liste);
  ASSERT_EQ(liste.size(), 31u);
  EXPECT_EQ(liste[1], Tampon + "TRACE|M -> l16");
  EXPECT_EQ(liste[30], Tampon + "TRACE|M -> l45");

  struct Cas {
    int limite;
    size_t nombre;
    const char* premiere;
  } cas[] = {{30, 30, "l16"}, {100, 30, "l16"}, {10, 10, "l36"}, {0, 0, ""}, {-1, 0, ""}};
  for (const Cas& c : cas) {
    TStringList fin{"à effacer"};
    KELLog::RetournerFinTracer(fin, c.limite);
    ASSERT_EQ(fin.size(), c.nombre) << c.limite;
    if (c.nombre > 0) {
      EXPECT_EQ(fin.front(), Tampon + "TRACE|M -> " + c.premiere);
      EXPECT_EQ(fin.back(), Tampon + "TRACE|M -> l45");
    }
  }
}

TEST_F(KELLogTest, FinDeTraceDepuisLeFichier) {
  OuvrirRapport();
  KELLog::Activer();
  for (int i = 1; i <= 5; ++i) KELLog::Signaler("s" + std::to_string(i) + " é");
  TStringList fin;
  KELLog::RetournerFinTracer(fin, 3);
  EXPECT_EQ(fin, (TStringList{Tampon + "s3 é", Tampon + "s4 é", Tampon + "s5 é"}));
  KELLog::RetournerFinTracer(fin, 100);
  ASSERT_EQ(fin.size(), 6u);
  EXPECT_EQ(fin[0].rfind(Tampon + "Rapport d'erreurs (", 0), 0u);
  // No report file: nothing.
  KELLog::Finaliser();
  KELLog::Activer();
  KELLog::RetournerFinTracer(fin, 3);
  EXPECT_TRUE(fin.empty());
}

TEST_F(KELLogTest, EcrireInfoAppli) {
  const fs::path rapport = OuvrirRapport();
  KELLog::EcrireInfoAppli();
  const std::vector<std::string> l = Lignes(rapport);
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[1], Tampon + "Version du logiciel : " + KELVersionFichier::ObtenirChaine(kelfvfMajMinSsVerConstr));
  EXPECT_NE(KELVersionFichier::ObtenirChaine(kelfvfMajMinSsVerConstr), "<Pas de version>");
  const std::string chemin = KELSysteme::ObtenirCheminExecutable();
  EXPECT_EQ(chemin.front(), '/');
  EXPECT_EQ(l[2], Tampon + "Nom du r\xE9pertoire : " + chemin);
  EXPECT_TRUE(TExpressionReguliere(Tampon + "Date de l'ex\xE9" R"(cutable : \d\d/\d\d/\d{4}( \d\d:\d\d:\d\d)?)").Correspond(l[3]))
      << l[3];
}

// The version text of the first report lines: read from the build's "a.b.c.d", shown in each layout.
TEST(KELVersionFichier, LectureEtFormats) {
  struct Cas {
    const char* texte;
    bool valide;
    const char* constr;  // kelfvfMajMinSsVerConstr
  } cas[] = {{"5.12.3.401", true, "5.12.03.401"}, {"\"5.1.2.3\"", true, "5.01.02.3"}, {"7", true, "7.00.00.0"},
             {"", false, ""}, {"5..3", false, ""}, {"5.1.2.3.4", false, ""}, {"5.70000", false, ""},
             {"5.x", false, ""}, {"5.1.", false, ""}};
  for (const Cas& c : cas) {
    TKELEnregVersionFichier v;
    EXPECT_EQ(KELVersionFichier::LireTexteVersion(c.texte, v), c.valide) << c.texte;
    if (c.valide) EXPECT_EQ(KELVersionFichier::FormaterEnreg(v, kelfvfMajMinSsVerConstr), c.constr);
    else EXPECT_EQ(v.Majeure + v.Mineure + v.SousVersion + v.NumConstr, 0);
  }
  const TKELEnregVersionFichier v{5, 12, 3, 401};
  EXPECT_EQ(KELVersionFichier::FormaterEnreg(v, kelfvfMajMin), "5.12");
  EXPECT_EQ(KELVersionFichier::FormaterEnreg(v, kelfvfMajMinSsVer), "5.12.03");
  EXPECT_EQ(KELVersionFichier::FormaterEnreg(v, kelfvfMajMinEtConstr), "5.12 Construction 401");
  EXPECT_EQ(KELVersionFichier::FormaterEnreg({5, 1, 2, 3}, kelfvfMajMinSsVerEtConstr), "5.01.02 Construction 3");
  try {
    KELVersionFichier::FormaterEnreg(v, static_cast<TKELFormatVersionFichier>(5));
    FAIL() << "EKELException attendue";
  } catch (const EKELException& e) {
    EXPECT_EQ(e.Message(), "KELVersionFichier.FormaterEnreg() : Le formatage demandé est invalide");
  }
  // The program's own version comes from the build.
  EXPECT_EQ(KELVersionFichier::ObtenirChaine(kelfvfMajMinSsVerConstr), "1.00.00.0");
}

TEST_F(KELLogTest, MessageModeTraceUneSeuleFois) {
  const std::string message = "Mode trace : l'application peut subir quelques ralentissements !";
  const std::string appli = "/usr/bin/kelintegration";
  KELLog::Activer();
  EXPECT_EQ(KELLog::AfficherMessageTracer(appli), "");  // no permission
  KELLog::AutoriserTracer();
  KELLog::Desactiver();
  EXPECT_EQ(KELLog::AfficherMessageTracer(appli), "");  // tracing off
  KELLog::Activer();
  for (const char* p : {"/ONESHOT", "/BQE_AFFECT_AUTO"}) {
    KELParametre::ToutSupprimerEtAjouter(p);
    EXPECT_EQ(KELLog::AfficherMessageTracer(appli), "") << p;
  }
  KELParametre::ToutSupprimerEtAjouter("/FICHIER=/x/oneshot");  // inside a value: not the switch
  EXPECT_EQ(KELLog::AfficherMessageTracer("/usr/bin/merav"), "");
  EXPECT_EQ(KELLog::AfficherMessageTracer("/opt/kelimportmulti"), "");
  EXPECT_EQ(KELLog::AfficherMessageTracer(appli), message);
  EXPECT_EQ(KELLog::AfficherMessageTracer(appli), "");  // once
  KELLog::AutoriserTracer();
  EXPECT_EQ(KELLog::AfficherMessageTracer(appli), message);
}

// Two threads writing at once: every line whole, none lost, each thread's lines in its own order.
TEST_F(KELLogTest, DeuxThreadsSansLigneMeleeNiPerdue) {
  KELLog::DefinirHorloge(nullptr);
  const fs::path rapport = OuvrirRapport();
  KELLog::Activer();
  constexpr int N = 2000;
  const std::string remplissage(200, 'z');
  std::thread a([&] {
    for (int i = 0; i < N; ++i) KELLog::Signaler("A " + std::to_string(i) + " " + remplissage);
  });
  std::thread b([&] {
    for (int i = 0; i < N; ++i) KELLog::Ecrire("B", std::to_string(i) + " " + remplissage);
  });
  a.join();
  b.join();
  const std::vector<std::string> l = Lignes(rapport);
  ASSERT_EQ(l.size(), 1u + 2 * N);
  const TExpressionReguliere forme(R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d:\d{3} (A |TRACE\|\(\d+\)\|B -> )(\d+) z{200})");
  int suivant[2] = {0, 0};
  for (size_t i = 1; i < l.size(); ++i) {
    TCorrespondance m;
    ASSERT_TRUE(forme.Correspond(l[i], m)) << l[i];
    const int t = m[1] == "A " ? 0 : 1;
    EXPECT_EQ(std::stoi(m[2]), suivant[t]++);
  }
  EXPECT_EQ(suivant[0], N);
  EXPECT_EQ(suivant[1], N);

  // Tracing off, the cache under the same load keeps 30 whole lines.
  KELLog::Desactiver();
  std::thread c([] { for (int i = 0; i < N; ++i) KELLog::Ecrire("C", std::to_string(i)); });
  std::thread d([] { for (int i = 0; i < N; ++i) KELLog::Ecrire("D", std::to_string(i)); });
  c.join();
  d.join();
  TStringList cache;
  KELLog::AjouterErreursEnCache(cache);
  ASSERT_EQ(cache.size(), 30u);
  for (const std::string& ligne : cache)
    EXPECT_TRUE(TExpressionReguliere(R"(.{23} TRACE\|[CD] -> \d+)").Correspond(ligne)) << ligne;
}

TEST_F(KELLogTest, LogHorodateLignes) {
  try {
    TKELLogHorodatage vide("");
    FAIL() << "exception attendue";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Veuillez indiquer le chemin et nom du fichier Log !");
  }
  const fs::path fichier = FDossier / "Rapport.log";
  TKELLogHorodatage log(fichier.string());
  EXPECT_EQ(log.FichierLogHorodatage(), fichier.string());
  log.Ecrire("Début du traitement");
  const std::string t = "15/03/2024 10:20:30  ";
  EXPECT_EQ(LireOctets(fichier), t + "\r\n" + t + "Activation des logs du programme " +
                                     KELSysteme::ObtenirNomExecutable() + "\r\n" + t + "\r\n" + t +
                                     "Début du traitement\r\n");
}

TEST_F(KELLogTest, LogHorodateChangementDeJour) {
  const fs::path fichier = FDossier / "Rapport.log";
  const std::string j1 = fichier.string() + "_J-1.kel", j2 = fichier.string() + "_J-2.kel";
  gMaintenant = Jour15Mars2024 + Heure(10, 0, 0);
  TKELLogHorodatage log(fichier.string());
  log.Ecrire("le 15");
  gMaintenant = Jour16Mars2024 + Heure(9, 0, 0);
  log.Ecrire("le 16");
  std::vector<std::string> archive = Lignes(j1);
  ASSERT_EQ(archive.size(), 7u);
  EXPECT_EQ(archive[3], "15/03/2024 10:00:00  le 15");
  EXPECT_EQ(archive[4], "Date du fichier : 15/03/2024");
  EXPECT_EQ(archive[5], "Date actuelle : 16/03/2024 09:00:00");
  EXPECT_EQ(archive[6], "Changement de fichier LOG");
  EXPECT_EQ(LireOctets(fichier), "16/03/2024 09:00:00  le 16\r\n");
  log.Ecrire("encore le 16");
  EXPECT_FALSE(fs::exists(j2));

  // A clock set back one day rotates as well.
  gMaintenant = Jour15Mars2024 + Heure(23, 0, 0);
  log.Ecrire("retour");
  EXPECT_EQ(Lignes(j2)[0], "15/03/2024 10:00:00  ");
  archive = Lignes(j1);
  ASSERT_EQ(archive.size(), 5u);
  EXPECT_EQ(archive[2], "Date du fichier : 16/03/2024");
  EXPECT_EQ(archive[3], "Date actuelle : 15/03/2024 23:00:00");
  EXPECT_EQ(LireOctets(fichier), "15/03/2024 23:00:00  retour\r\n");
}

TEST_F(KELLogTest, LogHorodateSeptArchivesAuPlus) {
  const fs::path fichier = FDossier / "Rapport.log";
  auto archive = [&](int n) { return fs::path(fichier.string() + "_J-" + std::to_string(n) + ".kel"); };
  EcrireOctets(fichier, "\r\nligne sans date\r\n14/03/2024 08:00:00  ancien\r\n");
  for (int n = 1; n <= 7; ++n) EcrireOctets(archive(n), std::to_string(n));
  gMaintenant = Jour15Mars2024 + Heure(8, 0, 0);
  TKELLogHorodatage log(fichier.string());
  for (int n = 2; n <= 7; ++n) EXPECT_EQ(LireOctets(archive(n)), std::to_string(n - 1)) << n;
  EXPECT_FALSE(fs::exists(archive(8)));
  const std::vector<std::string> un = Lignes(archive(1));
  ASSERT_EQ(un.size(), 6u);
  EXPECT_EQ(un[3], "Date du fichier : 14/03/2024");
  EXPECT_EQ(Lignes(fichier).size(), 3u);
}

TEST_F(KELLogTest, LogHorodateSansDateLitLaCreationDuFichier) {
  const fs::path fichier = FDossier / "Rapport.log";
  const auto aujourdhui = [] {
    time_t t = time(nullptr);
    struct tm l{};
    localtime_r(&t, &l);
    char jour[16];
    strftime(jour, sizeof jour, "%d/%m/%Y", &l);
    return std::string(jour);
  };
  // The file is made on the day read before or after it (midnight may pass in between).
  const std::string avant = aujourdhui();
  EcrireOctets(fichier, "aucune date ici\r\n");
  const std::string apres = aujourdhui();
  gMaintenant = Jour14Mars2024 + 100000;  // far from today
  TKELLogHorodatage log(fichier.string());
  const std::vector<std::string> un = Lignes(fichier.string() + "_J-1.kel");
  ASSERT_EQ(un.size(), 4u);
  EXPECT_TRUE(un[1].rfind("Date du fichier : " + avant, 0) == 0 || un[1].rfind("Date du fichier : " + apres, 0) == 0)
      << un[1];
}

TEST_F(KELLogTest, LogHorodateEchecsSignalesSansLever) {
  const fs::path rapport = OuvrirRapport();
  const std::string exe = KELSysteme::ObtenirNomExecutable();
  // Writing into a folder that does not exist.
  EXPECT_NO_THROW(TKELLogHorodatage((FDossier / "absent" / "r.log").string()));
  std::vector<std::string> l = Lignes(rapport);
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[1], Tampon + "Erreur lors de l'\xE9" "criture des logs du programme " + exe);

  // An archive 7 that cannot be deleted stops the rotation; the line still goes to the current file.
  const fs::path fichier = FDossier / "Rapport.log";
  EcrireOctets(fichier, "14/03/2024 08:00:00  ancien\r\n");
  fs::create_directories(fichier.string() + "_J-7.kel/plein");
  TKELLogHorodatage log(fichier.string());
  l = Lignes(rapport);
  ASSERT_GE(l.size(), 5u);
  EXPECT_EQ(l[4], Tampon + "Erreur lors de la gestion de l'archivage des logs du programme " + exe);
  EXPECT_EQ(Lignes(fichier)[1], "Date du fichier : 14/03/2024");
  EXPECT_EQ(Lignes(fichier).back(), "15/03/2024 10:20:30  ");
  // Without a report file either, nothing is raised.
  KELLog::Finaliser();
  EXPECT_NO_THROW(log.Ecrire("x"));
}
