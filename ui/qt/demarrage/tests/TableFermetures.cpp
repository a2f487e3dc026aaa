#include "ui/qt/demarrage/tests/TableFermetures.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <sstream>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel::fermetures {

// ---- The bases, value for value ----------------------------------------------------------------------------------

std::string Rendu(const Variant& Valeur) {
  if (Valeur.EstNonAssigne() || Valeur.EstNull()) return "NULL";
  if (Valeur.Est<bool>()) return Valeur.Lire<bool>() ? "True" : "False";
  if (Valeur.Est<int64_t>()) return std::to_string(Valeur.Lire<int64_t>());
  if (Valeur.Est<double>()) return Format("%.17g", Valeur.Lire<double>());
  if (Valeur.Est<Currency>()) {
    const int64_t b = Valeur.Lire<Currency>().Brut();
    const uint64_t a = b < 0 ? static_cast<uint64_t>(-(b + 1)) + 1 : static_cast<uint64_t>(b);
    return Format("%s%llu,%04llu", b < 0 ? "-" : "", static_cast<unsigned long long>(a / 10000),
                  static_cast<unsigned long long>(a % 10000));
  }
  if (Valeur.Est<VarDate>()) return Format("date %.17g", Valeur.Lire<VarDate>().Valeur);
  return "\"" + Valeur.Lire<std::string>() + "\"";
}

std::vector<std::string> BasesOuvertes() {
  // The dossier's bases and the firm's: the commons, the firm's accounting and revision, the booklet's, the revision
  // guide's (open while a guide row runs), the payroll's and the assets' when a dossier has them.
  static const char* const alias[] = {"DB_D_COMPTA", "DB_D_REVISION", "DB_D_IMMO",   "DB_D_PAIE",    "DB_C_COMMUN",
                                      "DB_C_COMPTA", "DB_C_REVISION", "DB_C_PLAQVR", "DB_C_PLAQPERS", "DB_C_GRVR",
                                      "DB_C_GRPERS", "DB_C_PAIE",     "DB_C_PAIEVR"};
  std::vector<std::string> b;
  for (const char* a : alias)
    if (TKELDataBase* base = TKELDataBase::ChercherDataBase(a); base != nullptr && base->Connected() && base->Moteur() != nullptr)
      b.push_back(a);
  return b;
}

TTableLue LireTable(const std::string& Alias, const std::string& Table) {
  TTableLue t;
  // The columns of a table, read once by a query; its rows then read without a dataset, which costs a statement
  // step a row instead of a dataset a table (the whole bases are read at each state).
  static std::map<std::string, std::vector<std::string>> colonnes;
  const std::string cle = KELBdd::ObtenirBase(Alias).Moteur()->NomMoteur() + "|" + Alias + "|" + Table;
  const auto lireColonnes = [&] {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Alias, "SELECT * FROM " + Table + " WHERE 1 = 0");
    std::vector<std::string>& c = colonnes[cle];
    c.clear();
    for (int i = 0; i < q->FieldCount(); ++i) c.push_back(q->Fields()[i]->FieldName());
  };
  if (!colonnes.count(cle)) lireColonnes();
  std::vector<std::vector<Variant>> valeurs;
  std::vector<std::vector<std::string>> lignes;
  KELBdd::LireEnregistrements(Alias, "SELECT * FROM " + Table, [&](const std::vector<Variant>& v) {
    std::vector<std::string> l;
    l.reserve(v.size());
    for (const Variant& x : v) l.push_back(Rendu(x));
    valeurs.push_back(v);
    lignes.push_back(std::move(l));
  });
  // A table made again with other columns meanwhile.
  if (!lignes.empty() && lignes.front().size() != colonnes[cle].size()) lireColonnes();
  t.Colonnes = colonnes[cle];
  std::vector<size_t> ordre(lignes.size());
  std::iota(ordre.begin(), ordre.end(), 0);
  std::sort(ordre.begin(), ordre.end(), [&](size_t a, size_t b) { return lignes[a] < lignes[b]; });
  for (size_t i : ordre) {
    t.Valeurs.push_back(std::move(valeurs[i]));
    t.Lignes.push_back(std::move(lignes[i]));
  }
  return t;
}

TContenuBases LireBases() {
  TContenuBases c;
  for (const std::string& alias : BasesOuvertes()) {
    TStringList tables;
    KELBdd::ObtenirBase(alias).Moteur()->ObtenirListeTables(tables);
    for (const std::string& t : tables) c[alias + "." + t] = LireTable(alias, t);
  }
  return c;
}

namespace {

bool EgalSansCasse(const std::string& A, const std::string& B) {
  return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), [](char a, char b) {
           return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
         });
}

std::pair<std::string, std::string> AliasEtTable(const std::string& Cle) {
  const size_t p = Cle.find('.');
  return {Cle.substr(0, p), Cle.substr(p + 1)};
}

// The program's copies of a table put back: the base's cached rows and indexes, the open tables over it, the
// dossier's settings read from it.
void RafraichirCopies(const std::string& Alias, const std::string& Table) {
  TKELDataBase& base = KELBdd::ObtenirBase(Alias);
  base.SupprimerTableIndexEnCache(Table);
  const std::vector<TKELDataSet*> datasets = base.ListeKELDataSetRelie();
  for (TKELDataSet* d : datasets) {
    auto* t = dynamic_cast<TKELTable*>(d);
    if (t == nullptr || !t->Active() || !EgalSansCasse(t->TableName(), Table)) continue;
    try {
      t->Refresh();
    } catch (const std::exception&) {
      t->Close();
      t->Open();
    }
  }
  if (Alias == "DB_D_COMPTA" && EgalSansCasse(Table.substr(0, 9), "PARAMETRE")) DataModuleBDDCompta().MAJParametres();
}

}  // namespace

namespace {

TKELDAL::TValeurInsertion ValeurInsertion(const Variant& V) {
  if (V.EstNonAssigne() || V.EstNull()) return {TKELDAL::TValeurInsertion::TSorte::Null, 0, {}, {}};
  if (V.Est<bool>()) return KELBdd::ValeurLitteral(KELValSQLJet::Instance().Booleen(V.Lire<bool>()));
  if (V.Est<int64_t>()) return KELBdd::ValeurEntier(V.Lire<int64_t>());
  if (V.Est<double>()) return KELBdd::ValeurNombre(Format("%.17g", V.Lire<double>()));
  if (V.Est<Currency>()) return KELBdd::ValeurMonnaie(V.Lire<Currency>());
  if (V.Est<VarDate>()) return KELBdd::ValeurLitteral(KELValSQLJet::Instance().DateHeure(V.Lire<VarDate>().Valeur));
  return KELBdd::ValeurTexte(V.Lire<std::string>());
}

// The columns' types and sizes, as the structure gives them to a table object.
struct TColonne {
  std::string Nom;
  TFieldType Type = ftUnknown;
  int Taille = 0;
  bool Requise = false;
};
std::vector<TColonne> Colonnes(const std::string& Alias, const std::string& Table) {
  std::unique_ptr<TKELQuery> t = KELBdd::CreerRequete(Alias, "SELECT * FROM " + Table + " WHERE 1 = 0");
  std::vector<TColonne> c;
  for (int i = 0; i < t->FieldCount(); ++i) {
    const TField& f = *t->Fields()[i];
    c.push_back({f.FieldName(), f.DataType(), f.Size(), f.Required()});
  }
  return c;
}

// A text at its full width, counted in characters as the column is ("é" is one).
std::string PleineLargeur(std::string Texte, int Taille) {
  const auto caracteres = [](const std::string& T) {
    std::vector<std::string> c;
    for (unsigned char o : T)
      if ((o & 0xC0) != 0x80 || c.empty()) c.emplace_back(1, static_cast<char>(o));
      else c.back() += static_cast<char>(o);
    return c;
  };
  const std::vector<std::string> complement = caracteres(" libellé long");
  for (size_t n = caracteres(Texte).size(), i = 0; n < static_cast<size_t>(Taille); ++n, i = (i + 1) % complement.size())
    Texte += complement[i];
  return Texte;
}

}  // namespace

void EcrireTable(const std::string& Alias, const std::string& Table, const TTableLue& Lignes) {
  KELBdd::ExecuterSQL(Alias, "DELETE FROM " + Table);
  std::vector<const char*> colonnes;
  for (const std::string& c : Lignes.Colonnes) colonnes.push_back(c.c_str());
  for (const std::vector<Variant>& ligne : Lignes.Valeurs) {
    std::vector<TKELDAL::TValeurInsertion> v;
    for (const Variant& x : ligne) v.push_back(ValeurInsertion(x));
    KELBdd::InsererValeurs(Alias, Table, colonnes, v, false);
  }
}

void ValeursInexactes(const std::string& Alias, const std::string& Table, const std::set<std::string>& Garder) {
  TTableLue t = LireTable(Alias, Table);
  const std::vector<TColonne> colonnes = Colonnes(Alias, Table);
  for (std::vector<Variant>& ligne : t.Valeurs)
    for (size_t i = 0; i < ligne.size(); ++i) {
      Variant& v = ligne[i];
      const std::string& nom = t.Colonnes[i];
      if (v.EstNonAssigne() || v.EstNull() || Garder.count(nom)) continue;
      const auto c = std::find_if(colonnes.begin(), colonnes.end(), [&](const TColonne& k) { return k.Nom == nom; });
      if (v.Est<Currency>()) {
        // A whole amount, or one shown exactly at two or three decimals, given its fourth.
        const Currency m = v.Lire<Currency>();
        const int64_t signe = m < Currency() ? -1 : 1;
        if (m != Currency() && m.Brut() % 10000 == 0) v = m + Currency::DepuisBrut(signe * 4567);
        else if (m != Currency() && m.Brut() % 10 == 0) v = m + Currency::DepuisBrut(signe * 49);
      } else if (v.Est<double>()) {
        // A whole real given its sixth decimal; one shown exactly at two or three decimals (a rate, an amount held
        // in a real column, which the windows keep to its fourth) given its fourth.
        const double d = v.Lire<double>();
        const double signe = d < 0 ? -1 : 1;
        const double dixMilliemes = std::round(d * 1e4);
        if (d != 0 && std::abs(d) < 1e15 && d == std::trunc(d)) v = d + signe * 0.333333;
        else if (d != 0 && std::abs(dixMilliemes) < 1e15 && std::abs(d * 1e4 - dixMilliemes) < 1e-6 &&
                 static_cast<int64_t>(dixMilliemes) % 10 == 0)
          v = (dixMilliemes + signe * 49) / 1e4;
      } else if (v.Est<std::string>() && c != colonnes.end() && (c->Type == ftString || c->Type == ftWideString) &&
                 nom.find("LIB") != std::string::npos && v.Lire<std::string>().size() >= 3 &&
                 v.Lire<std::string>().find_first_not_of("0123456789") != std::string::npos) {
        v = PleineLargeur(v.Lire<std::string>(), c->Taille);
      }
    }
  EcrireTable(Alias, Table, t);
}

void LigneReglages(const std::string& Alias, const std::string& Table, std::initializer_list<std::pair<const char*, Variant>> Valeurs,
                   bool Ajouter) {
  TTableLue t = Ajouter ? LireTable(Alias, Table) : TTableLue();
  const std::vector<TColonne> colonnes = Colonnes(Alias, Table);
  std::vector<Variant> ligne;
  t.Colonnes.clear();
  for (size_t i = 0; i < colonnes.size(); ++i) {
    const TColonne& c = colonnes[i];
    if (c.Type == ftAutoInc) continue;
    t.Colonnes.push_back(c.Nom);
    const auto donnee = std::find_if(Valeurs.begin(), Valeurs.end(), [&](const auto& v) { return c.Nom == v.first; });
    if (donnee != Valeurs.end()) {
      ligne.push_back(donnee->second);
      continue;
    }
    const bool remplie = i % 2 == 0 || c.Requise;
    switch (c.Type) {
      case ftBoolean: ligne.push_back(remplie ? Variant(false) : Variant::Null()); break;
      case ftString:
      case ftWideString:
      case ftMemo:
      case ftWideMemo: ligne.push_back(remplie ? Variant(std::string()) : Variant::Null()); break;
      case ftCurrency:
      case ftBCD: ligne.push_back(remplie ? Variant(Currency::DepuisBrut(123456)) : Variant::Null()); break;
      case ftFloat: ligne.push_back(remplie ? Variant(33.333333) : Variant::Null()); break;
      case ftSmallint:
      case ftInteger:
      case ftWord:
      case ftLargeint: ligne.push_back(c.Requise ? Variant(0) : Variant::Null()); break;
      default: ligne.push_back(Variant::Null()); break;
    }
  }
  if (Ajouter) {
    // The rows held, in the columns of the new one.
    TTableLue lue = LireTable(Alias, Table);
    t.Valeurs.clear();
    for (const std::vector<Variant>& l : lue.Valeurs) {
      std::vector<Variant> v;
      for (const std::string& c : t.Colonnes) {
        const auto k = std::find(lue.Colonnes.begin(), lue.Colonnes.end(), c);
        v.push_back(k == lue.Colonnes.end() ? Variant::Null() : l[k - lue.Colonnes.begin()]);
      }
      t.Valeurs.push_back(std::move(v));
    }
  }
  t.Valeurs.push_back(std::move(ligne));
  EcrireTable(Alias, Table, t);
}

bool RemettreBases(const TContenuBases& Etat, const TContenuBases& Actuel, std::string& Erreur) {
  std::vector<std::string> remises;
  std::set<std::string> ouvertes;
  for (const std::string& a : BasesOuvertes()) ouvertes.insert(a);
  // A table made since: dropped.
  for (const auto& [cle, table] : Actuel) {
    const auto [alias, nom] = AliasEtTable(cle);
    if (Etat.count(cle) || !ouvertes.count(alias)) continue;
    const bool baseLue = std::any_of(Etat.begin(), Etat.end(), [&](const auto& e) { return AliasEtTable(e.first).first == alias; });
    if (!baseLue) continue;
    KELBdd::ExecuterSQL(alias, "DROP TABLE " + nom);
    KELBdd::ObtenirBase(alias).SupprimerTableIndexEnCache(nom);
  }
  for (const auto& [cle, table] : Etat) {
    const auto it = Actuel.find(cle);
    if (it != Actuel.end() && it->second == table) continue;
    const auto [alias, nom] = AliasEtTable(cle);
    if (!ouvertes.count(alias)) continue;
    EcrireTable(alias, nom, table);
    RafraichirCopies(alias, nom);
    remises.push_back(cle);
  }
  Erreur.clear();
  for (const std::string& cle : remises) {
    const auto [alias, nom] = AliasEtTable(cle);
    if (!(LireTable(alias, nom) == Etat.at(cle))) Erreur += (Erreur.empty() ? "" : ", ") + cle;
  }
  return Erreur.empty();
}

std::vector<std::string> Differences(const TContenuBases& Avant, const TContenuBases& Apres,
                                     const std::function<bool(const TCellule&)>& Excusee) {
  std::vector<std::string> d;
  std::set<std::string> cles;
  for (const auto& [c, t] : Avant) cles.insert(c);
  for (const auto& [c, t] : Apres) cles.insert(c);
  const TTableLue vide;
  for (const std::string& cle : cles) {
    const auto a = Avant.find(cle);
    const auto b = Apres.find(cle);
    const TTableLue& av = a == Avant.end() ? vide : a->second;
    const TTableLue& ap = b == Apres.end() ? vide : b->second;
    if (av == ap) continue;
    if (a == Avant.end() || b == Apres.end()) {
      d.push_back(cle + (a == Avant.end() ? " : table créée" : " : table supprimée"));
      continue;
    }
    const auto [alias, table] = AliasEtTable(cle);
    const std::vector<std::string>& colonnes = av.Colonnes;
    if (colonnes != ap.Colonnes) {
      d.push_back(cle + " : colonnes changées");
      continue;
    }
    const size_t lignesTable = std::max(av.Lignes.size(), ap.Lignes.size());
    const auto excusee = [&](size_t Colonne, const std::vector<std::string>* R, const std::vector<std::string>* A) {
      return Excusee(TCellule{alias, table, colonnes[Colonne], colonnes, R, A, lignesTable});
    };
    // The rows both sides hold alike taken away; each row left before paired with the row left after whose
    // differences are all named writes, else with the one that has the most values alike (its key, in general); the
    // others added or removed.
    std::multiset<std::vector<std::string>> communes(ap.Lignes.begin(), ap.Lignes.end());
    std::vector<const std::vector<std::string>*> retirees, ajoutees;
    std::multiset<std::vector<std::string>> gardees;
    for (const auto& l : av.Lignes) {
      const auto it = communes.find(l);
      if (it != communes.end()) {
        communes.erase(it);
        gardees.insert(l);
      } else {
        retirees.push_back(&l);
      }
    }
    for (const auto& l : ap.Lignes) {
      const auto it = gardees.find(l);
      if (it != gardees.end()) gardees.erase(it);
      else ajoutees.push_back(&l);
    }
    const auto texteLigne = [&](const std::vector<std::string>& l) {
      std::string s;
      for (size_t i = 0; i < l.size(); ++i)
        if (l[i] != "NULL") s += (s.empty() ? "" : ", ") + colonnes[i] + " = " + l[i];
      return s;
    };
    std::vector<bool> prise(ajoutees.size());
    for (const auto* r : retirees) {
      size_t meilleure = ajoutees.size();
      size_t egales = 0;
      bool nommees = false;
      for (size_t j = 0; j < ajoutees.size(); ++j) {
        if (prise[j]) continue;
        size_t n = 0;
        for (size_t i = 0; i < colonnes.size(); ++i) n += (*r)[i] == (*ajoutees[j])[i];
        if (n == 0) continue;
        bool toutes = true;
        for (size_t i = 0; i < colonnes.size() && toutes; ++i) toutes = (*r)[i] == (*ajoutees[j])[i] || excusee(i, r, ajoutees[j]);
        if (meilleure == ajoutees.size() || (toutes && !nommees) || (toutes == nommees && n > egales)) {
          meilleure = j;
          egales = n;
          nommees = toutes;
        }
      }
      if (meilleure == ajoutees.size() || egales == 0) {
        // A row removed is a write when each value it held is named for it.
        bool nommee = true;
        for (size_t i = 0; i < colonnes.size() && nommee; ++i) nommee = (*r)[i] == "NULL" || excusee(i, r, nullptr);
        if (!nommee) d.push_back(cle + " : ligne retirée (" + texteLigne(*r) + ")");
        continue;
      }
      prise[meilleure] = true;
      for (size_t i = 0; i < colonnes.size(); ++i)
        if ((*r)[i] != (*ajoutees[meilleure])[i] && !excusee(i, r, ajoutees[meilleure]))
          d.push_back(cle + "." + colonnes[i] + " : " + (*r)[i] + " -> " + (*ajoutees[meilleure])[i]);
    }
    for (size_t j = 0; j < ajoutees.size(); ++j) {
      if (prise[j]) continue;
      // A row whose every filled column is a named write is that write.
      bool nommee = true;
      for (size_t i = 0; i < colonnes.size() && nommee; ++i) nommee = (*ajoutees[j])[i] == "NULL" || excusee(i, nullptr, ajoutees[j]);
      if (!nommee) d.push_back(cle + " : ligne ajoutée (" + texteLigne(*ajoutees[j]) + ")");
    }
  }
  return d;
}

// ---- The rows ----------------------------------------------------------------------------------------------------

const char* NomSortie(TSortie S) {
  switch (S) {
    case TSortie::Bouton: return "bouton";
    case TSortie::Echap: return "Echap";
    case TSortie::BarreDeTitre: return "barre de titre";
  }
  return "";
}

const char* NomPassage(TPassage P) {
  switch (P) {
    case TPassage::Intacte: return "fermée intacte";
    case TPassage::Tabulations: return "après un tour de tabulations";
    case TPassage::ChangementAnnule: return "après un changement retapé";
  }
  return "";
}

namespace {
std::vector<std::function<TGroupeFenetres()>>& Fabriques() {
  static std::vector<std::function<TGroupeFenetres()>> f;
  return f;
}
}  // namespace

bool EnregistrerGroupe(std::function<TGroupeFenetres()> Groupe) {
  Fabriques().push_back(std::move(Groupe));
  return true;
}

const std::vector<TGroupeFenetres>& Groupes() {
  static const std::vector<TGroupeFenetres> g = [] {
    std::vector<TGroupeFenetres> v;
    for (const auto& f : Fabriques()) v.push_back(f());
    std::sort(v.begin(), v.end(), [](const TGroupeFenetres& a, const TGroupeFenetres& b) {
      return std::stoi(a.Nom + 1) < std::stoi(b.Nom + 1);
    });
    return v;
  }();
  return g;
}

// ---- The scan ----------------------------------------------------------------------------------------------------

namespace {

// The text without its comments, its string and character literals and its preprocessor lines.
std::string SansCommentaires(const std::string& T) {
  std::string s;
  s.reserve(T.size());
  const size_t n = T.size();
  bool debutLigne = true;
  for (size_t i = 0; i < n;) {
    const char c = T[i];
    if (c == '/' && i + 1 < n && T[i + 1] == '/') {
      while (i < n && T[i] != '\n') ++i;
    } else if (c == '/' && i + 1 < n && T[i + 1] == '*') {
      i += 2;
      while (i + 1 < n && !(T[i] == '*' && T[i + 1] == '/')) ++i;
      i += 2;
      s += ' ';
    } else if (c == '"' || c == '\'') {
      // A raw string is rare in a header; a plain literal ends at its unescaped quote.
      ++i;
      while (i < n && T[i] != c && T[i] != '\n') i += T[i] == '\\' ? 2 : 1;
      ++i;
      s += ' ';
    } else if (c == '#' && debutLigne) {
      // A directive, with its continued lines.
      while (i < n && T[i] != '\n') i += (T[i] == '\\' && i + 1 < n) ? 2 : 1;
    } else {
      if (c == '\n') debutLigne = true;
      else if (c != ' ' && c != '\t') debutLigne = false;
      s += c;
      ++i;
    }
  }
  return s;
}

bool Identifiant(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::vector<std::string> Jetons(const std::string& T) {
  std::vector<std::string> j;
  const size_t n = T.size();
  for (size_t i = 0; i < n;) {
    if (std::isspace(static_cast<unsigned char>(T[i]))) {
      ++i;
    } else if (Identifiant(T[i])) {
      size_t f = i;
      while (f < n && Identifiant(T[f])) ++f;
      j.push_back(T.substr(i, f - i));
      i = f;
    } else if (T[i] == ':' && i + 1 < n && T[i + 1] == ':') {
      j.emplace_back("::");
      i += 2;
    } else {
      j.emplace_back(1, T[i]);
      ++i;
    }
  }
  return j;
}

}  // namespace

std::vector<std::pair<std::string, std::vector<std::string>>> ClassesDeclarees(const std::string& Texte) {
  std::vector<std::pair<std::string, std::vector<std::string>>> c;
  const std::vector<std::string> j = Jetons(SansCommentaires(Texte));
  for (size_t i = 0; i < j.size(); ++i) {
    if (j[i] != "class" && j[i] != "struct") continue;
    if (i > 0 && (j[i - 1] == "enum" || j[i - 1] == "friend")) continue;
    // The name: the last of the words that follow (an export macro may come first), "final" aside.
    size_t k = i + 1;
    std::string nom;
    while (k < j.size() && Identifiant(j[k][0])) {
      if (j[k] != "final") nom = j[k];
      ++k;
    }
    if (nom.empty() || k >= j.size()) continue;
    if (j[k] == "{") {
      c.push_back({nom, {}});
      continue;
    }
    if (j[k] != ":") continue;  // a forward declaration, a template parameter, an elaborated type
    std::vector<std::string> bases;
    std::string derniere;
    int profondeur = 0;
    bool valide = false;
    for (++k; k < j.size(); ++k) {
      const std::string& t = j[k];
      if (profondeur == 0 && t == "{") {
        valide = true;
        break;
      }
      if (t == ";" || t == ")" || t == "}" || (profondeur == 0 && t == ">")) break;
      if (t == "<") {
        if (profondeur == 0 && !derniere.empty()) bases.push_back(derniere), derniere.clear();
        ++profondeur;
      } else if (t == ">") {
        --profondeur;
      } else if (profondeur == 0 && t == ",") {
        if (!derniere.empty()) bases.push_back(derniere);
        derniere.clear();
      } else if (profondeur == 0 && Identifiant(t[0]) && t != "public" && t != "protected" && t != "private" &&
                 t != "virtual") {
        derniere = t;
      }
    }
    if (!valide) continue;
    if (!derniere.empty()) bases.push_back(derniere);
    c.push_back({nom, bases});
  }
  return c;
}

std::vector<TClasseTrouvee> ScannerFenetres(const std::string& Racine) {
  namespace fs = std::filesystem;
  struct TDeclaration {
    std::string Nom, Entete;
    std::vector<std::string> Bases;
  };
  std::vector<TDeclaration> declarations;
  const fs::path racine(Racine);
  for (auto it = fs::recursive_directory_iterator(racine); it != fs::recursive_directory_iterator(); ++it) {
    const std::string nom = it->path().filename().string();
    if (it->is_directory()) {
      if (nom == "tests" || nom.starts_with("build") || nom.starts_with(".")) it.disable_recursion_pending();
      continue;
    }
    if (it->path().extension() != ".h") continue;
    std::ifstream f(it->path(), std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    const std::string entete = fs::relative(it->path(), racine).generic_string();
    for (auto& [classe, bases] : ClassesDeclarees(s.str())) declarations.push_back({classe, entete, std::move(bases)});
  }
  std::set<std::string> fenetres = {"TFicheBDD", "TKELForm", "TKELFormAbstraite", "TFicheMacro", "QDialog"};
  const std::set<std::string> racines = fenetres;
  for (bool encore = true; encore;) {
    encore = false;
    for (const TDeclaration& d : declarations)
      if (!fenetres.count(d.Nom) &&
          std::any_of(d.Bases.begin(), d.Bases.end(), [&](const std::string& b) { return fenetres.count(b) > 0; })) {
        fenetres.insert(d.Nom);
        encore = true;
      }
  }
  std::vector<TClasseTrouvee> t;
  std::set<std::pair<std::string, std::string>> vues;
  for (const TDeclaration& d : declarations)
    if (fenetres.count(d.Nom) && !racines.count(d.Nom) && !d.Bases.empty() && vues.insert({d.Nom, d.Entete}).second)
      t.push_back({d.Nom, d.Entete});
  std::sort(t.begin(), t.end(), [](const TClasseTrouvee& a, const TClasseTrouvee& b) { return a.Nom < b.Nom; });
  return t;
}

const TGroupeFenetres* GroupeDe(const std::string& Entete) {
  const TGroupeFenetres* g = nullptr;
  size_t longueur = 0;
  for (const TGroupeFenetres& groupe : Groupes())
    for (const char* d : groupe.Dossiers) {
      const std::string dossier = std::string(d) + "/";
      if (Entete.starts_with(dossier) && dossier.size() > longueur) {
        g = &groupe;
        longueur = dossier.size();
      }
    }
  return g;
}

// ---- Running a row -----------------------------------------------------------------------------------------------

namespace {

// The window's field by its object name ("Parent/Enfant" inside a named box), the tab holding it brought to the front
// as the user clicks it.
QWidget* ChampNomme(QWidget* Fenetre, const std::string& Nom) {
  QWidget* w = Fenetre;
  size_t debut = 0;
  while (w != nullptr && debut <= Nom.size()) {
    const size_t fin = Nom.find('/', debut);
    w = w->findChild<QWidget*>(QString::fromStdString(Nom.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut)));
    if (fin == std::string::npos) break;
    debut = fin + 1;
  }
  for (QWidget* p = w; p != nullptr && p != Fenetre; p = p->parentWidget())
    if (auto* pile = qobject_cast<QStackedWidget*>(p->parentWidget()))
      if (auto* onglets = qobject_cast<QTabWidget*>(pile->parentWidget())) onglets->setCurrentWidget(p);
  return w;
}

// Keys typed one by one, an accented letter as the keyboard gives it: a key event carrying its text.
void Taper(QWidget* W, const QString& Texte) {
  for (const QChar c : Texte) {
    if (c.unicode() < 128 && c.unicode() >= 32) QTest::keyClick(W, c.toLatin1());
    else QTest::sendKeyEvent(QTest::Click, W, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

// The item view holding a widget (a grid, or the cell editor it opened), or null.
QAbstractItemView* VueDe(QWidget* W, QWidget* Fenetre) {
  for (QWidget* p = W; p != nullptr && p != Fenetre; p = p->parentWidget())
    if (auto* v = qobject_cast<QAbstractItemView*>(p)) return v;
  return nullptr;
}

bool Tabulable(QWidget* W, QWidget* Fenetre) {
  return W != nullptr && Fenetre->isAncestorOf(W) && W->isVisible() && W->isEnabled() && (W->focusPolicy() & Qt::TabFocus) != 0 &&
         W->focusProxy() == nullptr;
}

// The focus given to the next control of the Tab order after W, as a user gives it leaving a grid or a text box
// that keeps Tab for itself.
void FocusSuivant(QWidget* W, QWidget* Fenetre) {
  for (QWidget* n = W->nextInFocusChain(); n != nullptr && n != W; n = n->nextInFocusChain()) {
    if (Tabulable(n, Fenetre) && !W->isAncestorOf(n)) {
      n->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

}  // namespace

namespace {

// The bound of each wait for the window or the focus: generous, for a busy machine; a wait ends as soon as what it
// waits for is there.
constexpr int AttenteMaxi = 20000;

// The focus on W as the user gives it, waited for.
bool DonnerFocus(QWidget* W, Qt::FocusReason Raison) {
  if (QApplication::focusWidget() == W) return true;
  W->setFocus(Raison);
  return QTest::qWaitFor([W] { return QApplication::focusWidget() == W; }, AttenteMaxi);
}

// The focus back in the window when it left it (the window no longer active): the window made active again and its
// focus waited for; false when it does not come back.
bool FocusDansLaFenetre(QWidget* Fenetre) {
  const auto dedans = [Fenetre] {
    QWidget* f = QApplication::focusWidget();
    return f != nullptr && Fenetre->isAncestorOf(f);
  };
  if (dedans()) return true;
  if (!Fenetre->isVisible() || !RendreActive(Fenetre)) return false;
  QWidget* f = Fenetre->focusWidget();
  if (f == nullptr || !Fenetre->isAncestorOf(f) || !Tabulable(f, Fenetre)) {
    f = nullptr;
    for (QWidget* n = Fenetre->nextInFocusChain(); n != nullptr && n != Fenetre; n = n->nextInFocusChain())
      if (Tabulable(n, Fenetre)) {
        f = n;
        break;
      }
  }
  if (f == nullptr) return false;
  return DonnerFocus(f, Qt::TabFocusReason) && dedans();
}

bool ParcourirOrdreTabulations(QWidget* Fenetre, std::string& Erreur) {
  if (!RendreActive(Fenetre)) {
    Erreur = "fenêtre non active : tour de tabulations non fait";
    return false;
  }
  if (!FocusDansLaFenetre(Fenetre)) return true;  // nothing the Tab key reaches
  QWidget* debut = QApplication::focusWidget();
  QAbstractItemView* vueDebut = VueDe(debut, Fenetre);
  QWidget* controleDebut = vueDebut ? vueDebut : debut;
  std::set<QWidget*> vus;
  for (int pas = 0; pas < 600 && Fenetre->isVisible(); ++pas) {
    if (!FocusDansLaFenetre(Fenetre)) {
      if (!Fenetre->isVisible()) break;
      Erreur = "le focus a quitté la fenêtre pendant le tour de tabulations";
      return false;
    }
    QWidget* f = QApplication::focusWidget();
    QAbstractItemView* vue = VueDe(f, Fenetre);
    QWidget* controle = vue ? vue : f;
    if (pas > 0 && controle == controleDebut) break;
    vus.insert(controle);
    if (vue != nullptr) {
      // The cells Tab goes through, until it comes back to one already passed (a grid's Tab goes round its rows);
      // then the user leaves the grid for the next control.
      std::set<std::pair<int, int>> cellules;
      for (int n = 0; n < 200; ++n) {
        const QModelIndex i = vue->currentIndex();
        if (!cellules.insert({i.row(), i.column()}).second) break;
        QWidget* g = QApplication::focusWidget();
        QTest::keyClick(g != nullptr && Fenetre->isAncestorOf(g) ? g : vue, Qt::Key_Tab);
        if (!FocusDansLaFenetre(Fenetre) || VueDe(QApplication::focusWidget(), Fenetre) != vue) break;
      }
      if (VueDe(QApplication::focusWidget(), Fenetre) == vue) FocusSuivant(vue, Fenetre);
    } else if ((qobject_cast<QPlainTextEdit*>(f) && !static_cast<QPlainTextEdit*>(f)->tabChangesFocus()) ||
               (qobject_cast<QTextEdit*>(f) && !static_cast<QTextEdit*>(f)->tabChangesFocus())) {
      FocusSuivant(f, Fenetre);
    } else {
      QTest::keyClick(f, Qt::Key_Tab);
      // A control that keeps the focus on Tab is left as the user leaves it.
      if (QApplication::focusWidget() == f) FocusSuivant(f, Fenetre);
    }
  }
  return true;
}

}  // namespace

bool RendreActive(QWidget* Fenetre) {
  // Active as the widgets see it (their focus events come only then), not only as the platform window is.
  const auto active = [Fenetre] { return Fenetre->isActiveWindow(); };
  for (int essai = 0; essai < 3 && Fenetre->isVisible(); ++essai) {
    if (active()) return true;
    Fenetre->raise();
    Fenetre->activateWindow();
    QWindow* fenetre = Fenetre->window()->windowHandle();
    if (fenetre != nullptr && QTest::qWaitForWindowActive(fenetre, AttenteMaxi / 3) && !active())
      // The platform window active while no widget window is (a window closed meanwhile left none): the widgets are
      // told, as the platform would have told them.
      QApplication::setActiveWindow(Fenetre->window());
    if (QTest::qWaitFor(active, AttenteMaxi / 3)) return true;
  }
  return Fenetre->isVisible() && active();
}

bool ParcourirTabulations(QWidget* Fenetre, std::string& Erreur) {
  Erreur.clear();
  if (!ParcourirOrdreTabulations(Fenetre, Erreur)) return false;
  // The other pages of the tabbed boxes the window shows, each clicked and walked as the user goes through them, then
  // the page shown at first clicked again.
  for (QTabWidget* onglets : Fenetre->findChildren<QTabWidget*>()) {
    if (!Fenetre->isVisible()) return true;
    if (!onglets->isVisible()) continue;
    const int premier = onglets->currentIndex();
    const auto cliquer = [onglets](int Page) {
      QTest::mouseClick(onglets->tabBar(), Qt::LeftButton, {}, onglets->tabBar()->tabRect(Page).center());
    };
    for (int i = 0; i < onglets->count() && Fenetre->isVisible(); ++i) {
      if (i == premier || !onglets->isTabEnabled(i) || !onglets->isTabVisible(i)) continue;
      cliquer(i);
      // A page the window's rules refuse stays hidden, as the user sees it.
      if (onglets->currentIndex() == i && Fenetre->isVisible() && !ParcourirOrdreTabulations(Fenetre, Erreur)) return false;
    }
    if (Fenetre->isVisible() && onglets->isVisible() && onglets->currentIndex() != premier && premier >= 0) cliquer(premier);
  }
  return true;
}

bool ChangerPuisRetaper(QWidget* Fenetre, const char* Champ, std::string& Nom) {
  QLineEdit* e = nullptr;
  if (Champ != nullptr) {
    QWidget* c = ChampNomme(Fenetre, Champ);
    e = qobject_cast<QLineEdit*>(c);
    if (e == nullptr && c != nullptr) e = c->findChild<QLineEdit*>();
  } else {
    // The first text field of the Tab order the user can type into, out of lists and grids.
    QWidget* premier = Fenetre->nextInFocusChain();
    for (QWidget* n = premier; n != nullptr && n != Fenetre; n = n->nextInFocusChain()) {
      auto* l = qobject_cast<QLineEdit*>(n);
      if (l != nullptr && Tabulable(l, Fenetre) && !l->isReadOnly() && VueDe(l, Fenetre) == nullptr &&
          qobject_cast<QAbstractSpinBox*>(l->parentWidget()) == nullptr && qobject_cast<QComboBox*>(l->parentWidget()) == nullptr) {
        e = l;
        break;
      }
      if (n->nextInFocusChain() == premier) break;
    }
  }
  Nom.clear();
  if (e == nullptr) return false;
  Nom = e->objectName().isEmpty() ? std::string(e->metaObject()->className()) : e->objectName().toStdString();
  const QString avant = e->text();
  // A field the user cannot reach (disabled, hidden) is told at once, without waiting for a focus that cannot come.
  if (!e->isEnabled() || !e->isVisible() || !RendreActive(Fenetre) || !DonnerFocus(e, Qt::MouseFocusReason)) return false;
  // The text selected by the keys every edit takes (some keep Ctrl+A from the text), then typed over.
  const auto selectionner = [e] {
    QTest::keyClick(e, Qt::Key_End);
    QTest::keyClick(e, Qt::Key_Home, Qt::ShiftModifier);
  };
  selectionner();
  Taper(e, avant == "7" ? "8" : "7");
  // Typed back as it was, then left.
  selectionner();
  if (avant.isEmpty()) QTest::keyClick(e, Qt::Key_Delete);
  else Taper(e, avant);
  if (e->isVisible()) QTest::keyClick(e, Qt::Key_Tab);
  return true;
}

namespace {

bool Contient(uint8_t Sorties, TSortie S) { return (Sorties & static_cast<uint8_t>(S)) != 0; }
bool Contient(uint8_t Passages, TPassage P) { return (Passages & static_cast<uint8_t>(P)) != 0; }

// The row's closing button, else the first of the usual closing captions the window shows.
QPushButton* BoutonDeFermeture(QWidget* W, const char* Bouton) {
  std::vector<const char*> libelles{"&Fermer", "&Valider", "&OK", "&Ok", "OK", "Fermer", "Valider"};
  if (Bouton) libelles = {Bouton};
  for (const char* t : libelles)
    for (QPushButton* p : W->findChildren<QPushButton*>())
      if ((p->text() == QString::fromUtf8(t) || p->objectName() == QString::fromUtf8(t)) && p->isVisible()) return p;
  return nullptr;
}

// A row's value for a column as a write's rows name it: a text without its quotes, trimmed.
std::string ValeurNommee(const std::vector<std::string>& Colonnes, const std::vector<std::string>& Ligne, const std::string& Colonne,
                         bool& Trouvee) {
  for (size_t i = 0; i < Colonnes.size(); ++i) {
    if (!EgalSansCasse(Colonnes[i], Colonne)) continue;
    Trouvee = true;
    std::string v = Ligne[i];
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    const size_t debut = v.find_first_not_of(' '), fin = v.find_last_not_of(' ');
    return debut == std::string::npos ? std::string() : v.substr(debut, fin - debut + 1);
  }
  Trouvee = false;
  return {};
}

// Whether a row is one the write names: any of its conditions, each "COLONNE=valeur", "COLONNE=DEBUT*" or their
// contrary "COLONNE!=...", joined by "&".
bool LigneNommee(const std::vector<std::string>& Lignes, const std::vector<std::string>& Colonnes, const std::vector<std::string>& Ligne) {
  for (const std::string& condition : Lignes) {
    bool toutes = true;
    for (size_t debut = 0; toutes && debut <= condition.size();) {
      size_t fin = condition.find('&', debut);
      if (fin == std::string::npos) fin = condition.size();
      const std::string terme = condition.substr(debut, fin - debut);
      debut = fin + 1;
      const size_t egal = terme.find('=');
      const bool contraire = egal != std::string::npos && egal > 0 && terme[egal - 1] == '!';
      bool trouvee = false;
      const std::string v =
          egal == std::string::npos ? std::string() : ValeurNommee(Colonnes, Ligne, terme.substr(0, contraire ? egal - 1 : egal), trouvee);
      const std::string attendue = egal == std::string::npos ? std::string() : terme.substr(egal + 1);
      const bool egale = !attendue.empty() && attendue.back() == '*' ? v.rfind(attendue.substr(0, attendue.size() - 1), 0) == 0
                                                                     : v == attendue;
      toutes = trouvee && egale != contraire;
    }
    if (toutes) return true;
  }
  return false;
}

}  // namespace

bool EcritureNommee(const std::vector<TEcriture>& Ecritures, TSortie S, TPassage P, const TCellule& C) {
  for (const TEcriture& e : Ecritures) {
    if (!Contient(e.Sorties, S) || !Contient(e.Passages, P)) continue;
    const std::string c = e.Colonne;
    bool colonne = false;
    // "TABLE.PREFIXE*": the columns of the table whose names begin so.
    if (!c.empty() && c.back() == '*') {
      const std::string debut = c.substr(0, c.size() - 1);
      for (const std::string& nom : {C.Table + "." + C.Colonne, C.Alias + "." + C.Table + "." + C.Colonne})
        colonne = colonne || (nom.size() >= debut.size() && EgalSansCasse(nom.substr(0, debut.size()), debut));
    } else {
      colonne = EgalSansCasse(c, C.Table + "." + C.Colonne) || EgalSansCasse(c, C.Alias + "." + C.Table + "." + C.Colonne);
    }
    if (!colonne) continue;
    // A row removed only by a write that removes it; the value written, where the write gives it.
    if ((C.Apres == nullptr) != e.Retrait) continue;
    if (e.Valeur != nullptr && C.Apres != nullptr) {
      const auto i = std::find(C.Colonnes.begin(), C.Colonnes.end(), C.Colonne) - C.Colonnes.begin();
      if ((*C.Apres)[static_cast<size_t>(i)] != e.Valeur) continue;
    }
    // The rows it covers: those it names, the row as it was and as it is, or the table's only one.
    if (e.Lignes.empty() ? C.LignesTable > 1
                         : !((C.Avant == nullptr || LigneNommee(e.Lignes, C.Colonnes, *C.Avant)) &&
                             (C.Apres == nullptr || LigneNommee(e.Lignes, C.Colonnes, *C.Apres))))
      continue;
    return true;
  }
  return false;
}

std::vector<std::string> TablesDeLaFenetre(const TContenuBases& Avant, const TContenuBases& Apres) {
  // The entries' lines balance one another and the balance sums them: their amounts are kept.
  static const std::set<std::string> sommees = {"DB_D_COMPTA.ECRITURE", "DB_D_COMPTA.LIGNE_ECRITURE", "DB_D_COMPTA.BALANCE",
                                                "DB_D_COMPTA.HISTO_LIGNE_ECRITURE"};
  std::vector<std::string> t;
  for (const auto& [cle, table] : Apres) {
    const auto [alias, nom] = AliasEtTable(cle);
    if (sommees.count(alias + "." + nom) || table.Lignes.empty()) continue;
    const auto a = Avant.find(cle);
    if (a == Avant.end() || !(a->second == table)) t.push_back(cle);
  }
  return t;
}

TResultatLigne ExecuterLigne(const TLigneFenetre& L, test::TOperateurReponses& Reponses) {
  TResultatLigne r;
  try {
    const TContenuBases avant = L.Inexactes ? LireBases() : TContenuBases();
    L.Remplir();
    if (L.Inexactes)
      for (const std::string& cle : TablesDeLaFenetre(avant, LireBases())) {
        const auto [alias, nom] = AliasEtTable(cle);
        std::set<std::string> garder;
        for (const char* e : L.Exactes) {
          const std::string c = e;
          if (c.rfind(nom + ".", 0) != 0) continue;
          const std::string colonne = c.substr(nom.size() + 1);
          // "TABLE.DEBUT*": the columns whose names begin so.
          if (!colonne.empty() && colonne.back() == '*') {
            for (const TColonne& k : Colonnes(alias, nom))
              if (k.Nom.rfind(colonne.substr(0, colonne.size() - 1), 0) == 0) garder.insert(k.Nom);
          } else {
            garder.insert(colonne);
          }
        }
        ValeursInexactes(alias, nom, garder);
        RafraichirCopies(alias, nom);
      }
  } catch (const std::exception& e) {
    r.Fautes.push_back(std::string(L.Nom) + " : remplissage : " + e.what());
    return r;
  }
  const TContenuBases etat = LireBases();
  for (const bool oui : {false, true}) {
    for (TSortie s : {TSortie::Bouton, TSortie::Echap, TSortie::BarreDeTitre}) {
      if (!Contient(L.Sorties, s)) continue;
      for (TPassage p : {TPassage::Intacte, TPassage::Tabulations, TPassage::ChangementAnnule}) {
        const bool question = L.Question && Contient(L.SortiesQuestion, s) && Contient(L.PassagesQuestion, p);
        // The Yes side: only where the question is asked and its Yes is no command.
        if (oui && (!question || L.OuiCommande != nullptr)) continue;
        const std::string contexte = std::string(L.Nom) + ", " + NomSortie(s) + ", " + NomPassage(p) + (oui ? ", répondu Oui" : "");
        const auto faute = [&](const std::string& f) { r.Fautes.push_back(contexte + " : " + f); };
        Reponses.Messages.clear();
        Reponses.Reponses.clear();
        if (question) Reponses.Reponses.push_back(oui ? mrYes : mrNo);
        bool vue = false;
        const std::function<void(QWidget*)> agir = [&](QWidget* w) {
          vue = true;
          QPointer<QWidget> fenetre(w);
          if (!RendreActive(w)) faute("fenêtre non active");
          if (L.Preparer) L.Preparer(w);
          {
            // A window that opens during the pass is no part of it: closed, and told.
            test::TVeilleModale veille(true);
            std::string erreur;
            if (p == TPassage::Tabulations && !ParcourirTabulations(w, erreur)) faute(erreur);
            if (p == TPassage::ChangementAnnule) {
              std::string champ;
              if (!ChangerPuisRetaper(w, L.Champ, champ)) {
                if (!champ.empty()) faute("pas de focus sur la zone " + champ);
                else if (L.Champ) faute(std::string("pas de zone ") + L.Champ);
              }
            }
            if (veille.Vue()) faute("une fenêtre s'est ouverte pendant le passage");
          }
          if (!fenetre || !w->isVisible()) {
            faute("fenêtre fermée pendant le passage");
            return;
          }
          if (s == TSortie::Bouton) {
            if (QPushButton* b = BoutonDeFermeture(w, L.Bouton)) QTest::mouseClick(b, Qt::LeftButton);
            else faute(std::string("pas de bouton ") + (L.Bouton ? L.Bouton : "&Fermer"));
          } else if (s == TSortie::Echap) {
            QWidget* f = QApplication::focusWidget();
            QTest::keyClick(f != nullptr && w->isAncestorOf(f) ? f : w, Qt::Key_Escape);
          } else {
            w->close();
          }
          if (fenetre && w->isVisible()) {
            faute("fenêtre restée ouverte");
            if (auto* d = qobject_cast<QDialog*>(w)) d->QDialog::done(mrCancel);
          }
        };
        if (!L.NonModale) test::QuandModal(agir);
        try {
          L.Ouvrir();
          if (L.NonModale) {
            // The window the command left shown, among the top-level ones.
            QWidget* montree = nullptr;
            for (QWidget* t : QApplication::topLevelWidgets())
              if (const std::string c = t->metaObject()->className();
                  t->isVisible() && (c == L.Nom || c.ends_with(std::string("::") + L.Nom)))
                montree = t;
            if (montree != nullptr) agir(montree);
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
          }
        } catch (const std::exception& e) {
          faute(e.what());
        }
        if (L.Apres) L.Apres();
        if (!vue) faute("fenêtre non vue");
        std::vector<std::string> attendues;
        if (question) attendues.push_back(L.Question);
        if (Reponses.Messages != attendues)
          for (const std::string& m : Reponses.Messages)
            if (std::find(attendues.begin(), attendues.end(), m) == attendues.end()) faute("question ou message : \"" + m + "\"");
        // The question the window's rules ask there is asked.
        if (question && std::find(Reponses.Messages.begin(), Reponses.Messages.end(), L.Question) == Reponses.Messages.end())
          faute(std::string("question non posée : \"") + L.Question + "\"");
        const TContenuBases apres = LireBases();
        for (const std::string& d : Differences(etat, apres, [&](const TCellule& c) {
               return EcritureNommee(L.Ecritures, s, p, c) || (oui && EcritureNommee(L.EcrituresOui, s, p, c));
             }))
          faute(d);
        std::string erreur;
        if (!RemettreBases(etat, apres, erreur)) {
          faute("état rempli non remis : " + erreur);
          return r;
        }
      }
    }
  }
  return r;
}

}  // namespace kel::fermetures
