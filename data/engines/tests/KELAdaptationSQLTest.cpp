// The dialect rules are checked against the table of cases in dialecte_cas.txt (its head describes the
// layout): each case names a rule or a chain of rules, a statement and the expected statement or exception.
// A failure names the line of the case in the file.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/engines/KELAdaptationSQL.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/log/U_KELException.h"

namespace kel {
namespace {

using Regle = std::function<void(std::string&)>;

const std::map<std::string, Regle>& Regles() {
  static const std::map<std::string, Regle> regles = {
      {"KELAdaptationSQL.RemplacerConcat", KELAdaptationSQL::RemplacerConcat},
      {"KELAdaptationSQL.RemplacerConditionNull", [](std::string& r) { KELAdaptationSQL::RemplacerConditionNull(r); }},
      {"KELAdaptationSQL.RemplacerConditionNull(MySQL)", [](std::string& r) { KELAdaptationSQL::RemplacerConditionNull(r, true); }},
      {"KELAdaptationSQL.RemplacerConditionLike",
       [](std::string& r) { KELAdaptationSQL::RemplacerConditionLike(r, false); }},
      {"KELAdaptationSQL.RemplacerConditionLike(SQLite)",
       [](std::string& r) { KELAdaptationSQL::RemplacerConditionLike(r, true); }},
      {"KELAdaptationSQL.RemplacerConditionLike(Jet)",
       [](std::string& r) { KELAdaptationSQL::RemplacerConditionLike(r, false, true); }},
      {"KELAdaptationSQL.RemplacerConditionLike(Jet stockage)",
       [](std::string& r) { KELAdaptationSQL::RemplacerConditionLike(r, true, false, true); }},
      {"Jet2MySQL.Transformer", Jet2MySQL::Transformer},
      {"Jet2MySQL.GererCaractereEchappement", Jet2MySQL::GererCaractereEchappement},
      {"Jet2MySQL.RetirerEtoileDelete", Jet2MySQL::RetirerEtoileDelete},
      {"Jet2MySQL.RemplacerDateSerial", Jet2MySQL::RemplacerDateSerial},
      {"Jet2MySQL.RetirerCrochets", Jet2MySQL::RetirerCrochets},
      {"Jet2MySQL.RemplacerTopEnLimit", Jet2MySQL::RemplacerTopEnLimit},
      {"Jet2SQLite.RemplacerTopEnLimit", Jet2SQLite::RemplacerTopEnLimit},
      {"Jet2MySQL.RemplacerEsperluette", Jet2MySQL::RemplacerEsperluette},
      {"Jet2SQLite.RemplacerEsperluette", Jet2SQLite::RemplacerEsperluette},
  };
  return regles;
}

struct Cas {
  int Ligne = 0;
  std::string Regles;  // names joined by " + "
  std::string Requete;
  std::string Attendu;          // the expected statement, or the expected message
  std::string ClasseErreur;     // empty when no exception is expected
};

// The marks of the file turned into the characters they stand for.
std::string Decoder(const std::string& ligne) {
  static const std::vector<std::pair<std::string, std::string>> marques = {
      {"<SP>", " "}, {"<TAB>", "\t"}, {"<CR>", "\r"}, {"<LF>", "\n"}, {"<NUL>", std::string(1, '\0')},
      {"<VIDE>", ""}};
  std::string r = ligne;
  for (const auto& [marque, texte] : marques) r = StringReplace(r, marque, texte, rfReplaceAll);
  return r;
}

std::vector<Cas> LireCas(const std::string& chemin) {
  std::ifstream f(chemin);
  if (!f) throw std::runtime_error("fichier de cas introuvable : " + chemin);
  std::vector<Cas> cas;
  std::string ligne;
  int numero = 0;
  enum { Hors, Requete, Attendu } etat = Hors;
  std::vector<std::string> lignes;
  auto joindre = [&lignes]() {
    std::string r;
    for (size_t i = 0; i < lignes.size(); ++i) r += (i ? "\n" : "") + Decoder(lignes[i]);
    lignes.clear();
    return r;
  };
  auto terminer = [&]() {
    if (etat == Attendu) cas.back().Attendu = joindre();
    if (etat == Requete) throw std::runtime_error("cas sans ligne ---- à la ligne " + std::to_string(cas.back().Ligne));
    etat = Hors;
  };
  while (std::getline(f, ligne)) {
    ++numero;
    if (etat == Hors) {
      if (ligne.empty() || ligne[0] == '#') continue;
      if (ligne.rfind("regle ", 0) != 0) throw std::runtime_error("ligne inattendue " + std::to_string(numero));
      cas.push_back(Cas{numero, ligne.substr(6), "", "", ""});
      etat = Requete;
    } else if (ligne.empty()) {
      terminer();
    } else if (etat == Requete && ligne.rfind("----", 0) == 0) {
      cas.back().Requete = joindre();
      if (ligne.rfind("---- erreur ", 0) == 0) cas.back().ClasseErreur = ligne.substr(12);
      etat = Attendu;
    } else {
      lignes.push_back(ligne);
    }
  }
  terminer();
  return cas;
}

TEST(KELAdaptationSQL, TableDesCas) {
  const std::string chemin = std::string(KEL_DONNEES_TEST) + "/dialecte_cas.txt";
  const std::vector<Cas> tous = LireCas(chemin);
  ASSERT_FALSE(tous.empty());
  for (const Cas& c : tous) {
    SCOPED_TRACE("dialecte_cas.txt:" + std::to_string(c.Ligne) + " [" + c.Regles + "]");
    std::vector<Regle> chaine;
    std::string noms = c.Regles;
    while (!noms.empty()) {
      const std::string nom = KELChaine::ExtraireEltSyntaxical(noms, " + ");
      const auto regle = Regles().find(nom);
      ASSERT_NE(regle, Regles().end()) << "règle inconnue : " << nom;
      chaine.push_back(regle->second);
    }
    std::string requete = c.Requete;
    try {
      for (const Regle& regle : chaine) regle(requete);
      EXPECT_TRUE(c.ClasseErreur.empty()) << "exception attendue, obtenu : " << requete;
      EXPECT_EQ(requete, c.Attendu);
    } catch (const Exception& e) {
      EXPECT_EQ(e.ClassName(), c.ClasseErreur) << e.Message();
      EXPECT_EQ(e.Message(), c.Attendu);
    }
  }
}

// A statement that cannot be translated reaches the caller as it was given, not half rewritten.
// A text ending with a backslash ends at its quote in Jet's and SQLite's statements (the backslash is one of its
// characters); in MySQL's an odd run of backslashes escapes the quote, an even one does not. The doubled blanks of
// the next text are kept either way.
TEST(KELAdaptationSQL, TexteFiniParUneBarrePuisBlancsDoubles) {
  std::string jet = "UPDATE COMPTE SET CPT_LIB = \"C:\\dossier\\\", CPT_NOTE = \"deux  blancs\" WHERE CPT_CODE  =  1";
  KELAdaptationSQL::RemplacerConditionNull(jet);
  EXPECT_EQ(jet, "UPDATE COMPTE SET CPT_LIB = \"C:\\dossier\\\", CPT_NOTE = \"deux  blancs\" WHERE CPT_CODE = 1");
  std::string mysql = "UPDATE COMPTE SET CPT_LIB = 'C:\\\\', CPT_NOTE = 'l\\'un  et', X = 'deux  blancs' WHERE A  =  1";
  KELAdaptationSQL::RemplacerConditionNull(mysql, true);
  EXPECT_EQ(mysql, "UPDATE COMPTE SET CPT_LIB = 'C:\\\\', CPT_NOTE = 'l\\'un  et', X = 'deux  blancs' WHERE A = 1");
}

TEST(KELAdaptationSQL, TransformerEnEchecLaisseLaRequete) {
  const std::string origine = "SELECT TOP 5 [A] FROM [T] WHERE D = TIMESERIAL(H, 0, 0);";
  std::string requete = origine;
  EXPECT_THROW(Jet2MySQL::Transformer(requete), Exception);
  EXPECT_EQ(requete, origine);
}

}  // namespace
}  // namespace kel
