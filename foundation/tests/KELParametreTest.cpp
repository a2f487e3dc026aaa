// The parameter line: building from argv, reading with the prefix rule at argument starts only, and the
// writers. Each test runs in its own process, so the line starts empty.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/KELParametre.h"
#include "foundation/Utf8.h"
#include "foundation/log/U_KELLog.h"

using namespace kel;

namespace {

const std::string Y = "\xC3\xBF";  // U+00FF, a blank inside an argument

void Construire(std::vector<const char*> args) {
  args.insert(args.begin(), "/usr/bin/merav");
  KELParametre::Construire(static_cast<int>(args.size()), args.data());
}

}  // namespace

TEST(KELParametre, ConstruireNormaliseLesArguments) {
  Construire({"/dossier=Durand et Fils", "/tracer", "/cnx=a=Bé", "/Config:3", "/fichier=/home/x/In"});
  EXPECT_EQ(KELParametre::ObtenirChaineComplete(),
            " /DOSSIER=Durand" + Y + "et" + Y + "Fils /TRACER /CNX=a=Bé /CONFIG:3 /FICHIER=/home/x/In");
  EXPECT_TRUE(KELParametre::Existe("/tracer"));
  EXPECT_EQ(KELParametre::Lire("/DOSSIER=", '=', ' '), "Durand et Fils");
  EXPECT_EQ(KELParametre::Lire("/DOSSIER", '=', ' '), "Durand et Fils");
  EXPECT_EQ(KELParametre::Lire("/CNX=", '=', ' '), "a=Bé");
  EXPECT_EQ(KELParametre::Lire("/CONFIG", ':', ' '), "3");
  EXPECT_EQ(KELParametre::Lire("/fichier=", '=', ' '), "/home/x/In");

  // The building leaves one trace line with the whole line (tracing is off: in the cache), the connection
  // text masked.
  TStringList cache;
  KELLog::AjouterErreursEnCache(cache);
  ASSERT_FALSE(cache.empty());
  const std::string attendu =
      "TRACE|Paramètres ->  /DOSSIER=Durand" + Y + "et" + Y + "Fils /TRACER /CNX=***** /CONFIG:3 /FICHIER=/home/x/In";
  EXPECT_EQ(cache.back().substr(cache.back().size() - attendu.size()), attendu);
}

TEST(KELParametre, LaTraceDuConstruireMasqueLesSecrets) {
  Construire({"/mdpc=Motdepasse1", "/MDPC_SQL=sql pass", "/passcrypte=#0A1B", "/uuid=0123456789abcdef",
              "/CNX=Server=x;Pwd=y", "/MDPCX", "/UTIL=ADMIN", "/UUID="});
  EXPECT_EQ(KELParametre::Lire("/MDPC="), "Motdepasse1");
  TStringList cache;
  KELLog::AjouterErreursEnCache(cache);
  ASSERT_FALSE(cache.empty());
  const std::string& trace = cache.back();
  EXPECT_NE(trace.find(" /MDPC=***** /MDPC_SQL=***** /PASSCRYPTE=***** /UUID=***** /CNX=***** /MDPCX /UTIL=ADMIN /UUID="),
            std::string::npos)
      << trace;
  for (const char* secret : {"Motdepasse1", "sql", "0A1B", "0123456789", "Pwd"})
    EXPECT_EQ(trace.find(secret), std::string::npos) << secret;

  // A parent program hands the password and the enciphered connection text (which the component deciphers
  // without a key) as "-" switches: their values stay out of the trace too.
  Construire({"-connexion=Q0NYLXNlY3JldA", "-KELID=k1", "-PASSCRYPTE=#9F8E", "-pass=motclair", "-PASSAGE=2"});
  cache.clear();
  KELLog::AjouterErreursEnCache(cache);
  ASSERT_FALSE(cache.empty());
  EXPECT_NE(cache.back().find(" -CONNEXION=***** -KELID=k1 -PASSCRYPTE=***** -PASS=***** -PASSAGE=2"),
            std::string::npos)
      << cache.back();
  EXPECT_EQ(KELParametre::Lire("-CONNEXION", '='), "Q0NYLXNlY3JldA");
  EXPECT_EQ(KELParametre::ObtenirChaineMasquee(),
            " -CONNEXION=***** -KELID=k1 -PASSCRYPTE=***** -PASS=***** -PASSAGE=2");
}

TEST(KELParametre, EntreesInhabituellesSansPlantage) {
  KELParametre::Construire(0, nullptr);
  EXPECT_EQ(KELParametre::ObtenirChaineComplete(), "");
  const char* seul[] = {"prog"};
  KELParametre::Construire(1, seul);
  EXPECT_EQ(KELParametre::ObtenirChaineComplete(), "");
  const char* nuls[] = {"prog", nullptr, "/a"};
  KELParametre::Construire(3, nuls);
  EXPECT_EQ(KELParametre::ObtenirChaineComplete(), "  /A");

  const std::string longue(100000, 'v');
  const std::string arg = "/x=" + longue;
  Construire({"=", "/", "", "=x=", arg.c_str()});
  EXPECT_EQ(KELParametre::ObtenirChaineComplete(), " = /  =x= /X=" + longue);
  EXPECT_FALSE(KELParametre::Existe(""));
  EXPECT_EQ(KELParametre::Lire("", '=', ' '), "");
  // "=" alone: its value starts at the next blank; "/" alone: the next separator is in "=x=".
  EXPECT_EQ(KELParametre::Lire("=", '=', ' '), "");
  EXPECT_EQ(KELParametre::Lire("/", '=', ' '), "x=");
  EXPECT_EQ(KELParametre::Lire("/X", '=', ' ').size(), 509u);
  KELParametre::Remplacer("", "v");
  KELParametre::Supprimer("");
  KELParametre::Remplacer("/ABSENT=", "v");
  EXPECT_EQ(KELParametre::ObtenirChaineComplete(), " = /  =x= /X=" + longue);
}

// A name is matched at the start of an argument only; inside that rule, by prefix and ignoring case.
TEST(KELParametre, RechercheEnDebutArgument) {
  struct Cas {
    std::vector<const char*> args;
    const char* param;
    bool existe;
    const char* valeur;  // Lire with "=" and a blank
  };
  const Cas cas[] = {
      // Values holding switch names do not count.
      {{"/REP=/home/x/repbase/in", "/fichier=/a/tracer/b"}, "/REPBASE", false, ""},
      {{"/REP=/home/x/repbase/in", "/fichier=/a/tracer/b"}, "/TRACER", false, ""},
      {{"/REP=/home/x/repbase/in", "/fichier=/a/tracer/b"}, "/REP", true, "/home/x/repbase/in"},
      {{"/NOM=a/CNX=b"}, "/CNX=", false, ""},
      // Prefix rule: "/REP" finds "/REPBASE=X", but the probe "/REP=" wins when present.
      {{"/REPBASE=X"}, "/REP", true, "X"},
      {{"/REPBASE=X", "/REP=Y"}, "/REP", true, "Y"},
      {{"/AIDE"}, "/AIDE-", false, ""},
      {{"/AIDE-"}, "/AIDE-", true, ""},
      {{"/AIDE-"}, "/AIDE", true, ""},
      {{"/cabinet=abc"}, "/Cabinet=", true, "abc"},
      // Absent, and a switch without separator: the next separator within the piece, as the line reads.
      {{"/TRACER"}, "/ABSENT", false, ""},
      {{"/RAZCOMPTA", "/RAZIMMO=O"}, "/RAZCOMPTA", true, "O"},
      {{"/RAZCOMPTA", "/TRACER"}, "/RAZCOMPTA", true, ""},
      // The first occurrence wins.
      {{"/A=1", "/A=2"}, "/A", true, "1"},
      {{"/CNX=a=b"}, "/CNX=", true, "a=b"},
  };
  for (const Cas& c : cas) {
    Construire(c.args);
    SCOPED_TRACE(KELParametre::ObtenirChaineComplete() + " / " + c.param);
    EXPECT_EQ(KELParametre::Existe(c.param), c.existe);
    EXPECT_EQ(KELParametre::Lire(c.param, '=', ' '), c.valeur);
  }
}

TEST(KELParametre, LectureCoupeeA512Caracteres) {
  // Name, separator and value take at most 512 characters; U+00FF and "é" count as one each.
  const std::string valeur = std::string(300, 'a') + " " + std::string(300, 'e');
  KELParametre::ToutSupprimerEtAjouter("/CNX=", valeur);
  const std::string lu = KELParametre::Lire("/CNX=", '=', ' ');
  EXPECT_EQ(lu, valeur.substr(0, 507));
  std::string accents;
  for (int i = 0; i < 600; ++i) accents += "é";
  KELParametre::ToutSupprimerEtAjouter("/NOM=", accents);
  EXPECT_EQ(utf8::Longueur(KELParametre::Lire("/NOM", '=', ' ')), 507u);
  // A separator beyond the 512 characters is not found.
  KELParametre::ToutSupprimerEtAjouter(std::vector<std::string>{"/SEUL", std::string(600, 'x'), "/B=1"});
  EXPECT_EQ(KELParametre::Lire("/SEUL", '=', ' '), "");
}

TEST(KELParametre, Ajouter) {
  KELParametre::ToutSupprimer();
  KELParametre::Ajouter("/A B");
  KELParametre::Ajouter("/C D", true);
  KELParametre::Ajouter("/NOM=", "x y");
  KELParametre::Ajouter("/BRUT=", std::string("p q"), true);
  EXPECT_EQ(KELParametre::ObtenirChaineComplete(), " /A" + Y + "B /C D /NOM=x" + Y + "y /BRUT=p q");
  EXPECT_EQ(KELParametre::Lire("/NOM=", '=', ' '), "x y");
  EXPECT_EQ(KELParametre::Lire("/BRUT=", '=', ' '), "p");

  KELParametre::ToutSupprimerEtAjouter(std::vector<std::string>{"/X", "/Y"});
  KELParametre::Ajouter({"/S=", "/B="}, {"srv", "base", "ignoré"});
  EXPECT_EQ(KELParametre::ObtenirChaineComplete(), " /X /Y /S=srv /B=base");
  KELParametre::ToutSupprimerEtAjouter("/CONFIG:0");
  EXPECT_EQ(KELParametre::ObtenirChaineComplete(), " /CONFIG:0");
  KELParametre::ToutSupprimerEtAjouter("/CNX=", "v");
  EXPECT_EQ(KELParametre::ObtenirChaineComplete(), " /CNX=v");
  KELParametre::ToutSupprimer();
  EXPECT_EQ(KELParametre::ObtenirChaineComplete(), "");
}

TEST(KELParametre, RemplacerEtSupprimer) {
  Construire({"/CNX=a", "/BASE=b", "/CNX=a", "/REP=/x/CNX=a"});
  KELParametre::Remplacer("/CNX=", "zz");
  EXPECT_EQ(KELParametre::ObtenirChaineComplete(), " /CNX=zz /BASE=b /CNX=zz /REP=/x/CNX=a");
  // Exact letter case: a lower-case name changes nothing although Existe finds it.
  KELParametre::AjouterOuRemplacer("/cnx=", "q");
  EXPECT_EQ(KELParametre::Lire("/CNX=", '=', ' '), "zz");
  KELParametre::AjouterOuRemplacer("/BASE=", "c d");
  KELParametre::AjouterOuRemplacer("/UTIL=", "u");
  EXPECT_EQ(KELParametre::ObtenirChaineComplete(), " /CNX=zz /BASE=c" + Y + "d /CNX=zz /REP=/x/CNX=a /UTIL=u");
  KELParametre::Remplacer("/BASE=", "e");
  EXPECT_EQ(KELParametre::Lire("/BASE=", '=', ' '), "e");

  KELParametre::Supprimer("/CNX=");
  EXPECT_EQ(KELParametre::ObtenirChaineComplete(), "  /BASE=e  /REP=/x/CNX=a /UTIL=u");
  EXPECT_FALSE(KELParametre::Existe("/CNX"));
  KELParametre::Supprimer("/UTIL", '=');  // without its separator, Param + value is not in the line
  EXPECT_TRUE(KELParametre::Existe("/UTIL="));
}
