#include "reports/U_DonneesEtat.h"

#include <cctype>
#include <fstream>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/PagesCode.h"
#include "reports/U_MoteurImpression.h"

namespace kel {

namespace {

std::vector<std::string> Decouper(const std::string& Texte, char Separateur) {
  std::vector<std::string> r;
  size_t debut = 0;
  for (size_t p; (p = Texte.find(Separateur, debut)) != std::string::npos; debut = p + 1) r.push_back(Texte.substr(debut, p - debut));
  r.push_back(Texte.substr(debut));
  return r;
}

bool EstIdentifiant(const std::string& s) {
  if (s.empty() || s.size() > 64 || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
  for (unsigned char c : s)
    if (!std::isalnum(c) && c != '_') return false;
  return true;
}

// The column types a definition may name: the Jet types the data layer adapts to every engine.
bool EstTypeConnu(const std::string& t) {
  static const char* const Types[] = {"TEXT",   "VARCHAR", "CHAR",    "MEMO",    "LONGTEXT", "INTEGER", "INT",
                                      "LONG",   "SHORT",   "SMALLINT", "BYTE",   "COUNTER", "DOUBLE",  "FLOAT",
                                      "SINGLE", "REAL",    "CURRENCY", "MONEY",  "NUMERIC", "DECIMAL", "DATETIME",
                                      "DATE",   "TIME",    "BIT",     "YESNO",   "LOGICAL", "BOOLEAN"};
  for (const char* k : Types)
    if (t == k) return true;
  return false;
}

// "NAME TYPE", "NAME TYPE(n)" or "NAME TYPE(n,m)", blanks around the parts allowed.
bool EstDefinitionSure(const std::string& d) {
  size_t p = 0;
  auto blancs = [&] { while (p < d.size() && d[p] == ' ') ++p; };
  auto mot = [&] {
    const size_t debut = p;
    while (p < d.size() && (std::isalnum(static_cast<unsigned char>(d[p])) || d[p] == '_')) ++p;
    return d.substr(debut, p - debut);
  };
  auto nombre = [&] {
    const size_t debut = p;
    while (p < d.size() && std::isdigit(static_cast<unsigned char>(d[p]))) ++p;
    return p > debut && p - debut <= 5;
  };
  blancs();
  if (!EstIdentifiant(mot())) return false;
  if (p >= d.size() || d[p] != ' ') return false;
  blancs();
  if (!EstTypeConnu(AnsiUpperCase(mot()))) return false;
  blancs();
  if (p < d.size() && d[p] == '(') {
    ++p;
    blancs();
    if (!nombre()) return false;
    blancs();
    if (p < d.size() && d[p] == ',') {
      ++p;
      blancs();
      if (!nombre()) return false;
      blancs();
    }
    if (p >= d.size() || d[p] != ')') return false;
    ++p;
    blancs();
  }
  return p == d.size();
}

}  // namespace

std::vector<std::string> DefinitionsColonnesEtat(const std::string& Structure) {
  std::string s = Structure;
  if (const size_t d = s.find('#'); d != std::string::npos) s.erase(0, d + 1);
  if (const size_t b = s.find('|'); b != std::string::npos) s.erase(b);
  std::vector<std::string> definitions;
  for (std::string morceau : Decouper(s, ';')) {
    const size_t parenthese = morceau.find(')');
    morceau = parenthese == std::string::npos ? std::string() : morceau.substr(parenthese + 1);
    if (const size_t e = morceau.find('!'); e != std::string::npos) morceau.erase(e);
    morceau = Trim(morceau);
    std::string sansTiret;
    for (char c : morceau)
      if (c != '-') sansTiret += c;
    if (sansTiret.empty()) continue;
    // The definitions go into a CREATE TABLE statement: only a name and a known type pass.
    if (!EstDefinitionSure(sansTiret)) throw EMoteurImpression(ceMauvaisFormat, sansTiret);
    definitions.push_back(sansTiret);
  }
  if (definitions.empty()) throw EMoteurImpression(ceMauvaisFormat, Structure);
  return definitions;
}

void ImporterDonneesEtat(TKELDataBase& Base, const std::string& Fichier, const std::string& Table,
                         std::string& Structure) {
  std::ifstream f(Fichier, std::ios::binary);
  if (!f) throw EMoteurImpression(ceOuvertureImpossible, Fichier);
  auto lireLigne = [&f](std::string& ligne) {
    if (!std::getline(f, ligne)) return false;
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    ligne = pagescode::DepuisANSI(ligne);
    return true;
  };
  Structure.clear();
  lireLigne(Structure);
  const std::vector<std::string> definitions = DefinitionsColonnesEtat(Structure);
  if (!EstIdentifiant(Table)) throw EMoteurImpression(ceMauvaisFormat, Table);

  std::string colonnes;
  std::vector<std::string> noms;
  for (const std::string& d : definitions) {
    colonnes += (colonnes.empty() ? "" : ", ") + d;
    noms.push_back(d.substr(0, d.find(' ')));
  }
  KELBdd::DetruireTableTemp(Base.DatabaseName(), Table);
  // The key goes with the table: every engine takes a primary-key constraint, a MySQL server refuses the
  // Jet "WITH PRIMARY" index.
  KELBdd::ExecuterSQL(Base, Format("CREATE TABLE %s (VRE_NUM INTEGER NOT NULL, VRE_TYPE TEXT(1), %s, "
                                   "CONSTRAINT PrimaryKey PRIMARY KEY (VRE_NUM))",
                                   Table, colonnes));
  KELBdd::RafraichirDataBase(Base);

  const KELValSQL& val = KELValSQLJet::Instance();
  std::string ligne;
  for (int numero = 1000; lireLigne(ligne); numero += 1000) {
    const std::vector<std::string> valeurs = Decouper(ligne, ';');
    std::string champs = "VRE_NUM, VRE_TYPE";
    std::string donnees = std::to_string(numero) + ", " + val.Texte("B");
    for (size_t i = 0; i < noms.size() && i < valeurs.size(); ++i) {
      champs += ", " + noms[i];
      donnees += ", " + val.Texte(valeurs[i]);
    }
    KELBdd::ExecuterSQL(Base, Format("INSERT INTO %s (%s) VALUES (%s)", Table, champs, donnees));
  }
}

void ExporterDonneesEtat(const std::string& Fichier, TKELDataBase& Base, const std::string& Table,
                         const std::string& Structure) {
  if (!EstIdentifiant(Table)) throw EMoteurImpression(ceMauvaisFormat, Table);
  TKELQuery q;
  q.SetDatabaseName(Base.DatabaseName());
  q.SetSQL(Format("SELECT * FROM %s ORDER BY VRE_NUM", Table));
  q.Open();
  std::ofstream f(Fichier, std::ios::binary | std::ios::trunc);
  if (!f) throw EMoteurImpression(ceEcritureImpossible, Fichier);
  f << pagescode::VersANSI(Structure) << "\r\n";
  for (q.First(); !q.Eof(); q.Next()) {
    std::string ligne;
    for (int i = 2; i < q.Fields().Count(); ++i) {
      std::string v = q.Fields()[i]->AsString();
      std::erase(v, ';');
      ligne += (i > 2 ? ";" : "") + v;
    }
    f << pagescode::VersANSI(ligne) << "\r\n";
  }
  q.Close();
  if (!f.flush()) throw EMoteurImpression(ceEcritureImpossible, Fichier);
}

}  // namespace kel
