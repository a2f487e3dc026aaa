// The typed lists of the data-handling code: amounts, records of texts and their search, key/value lines
// and the joinable string list. The list of integers is KELListeEntier (text helpers).
#include "foundation/KELListes.h"

#include <algorithm>
#include <map>

#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELNombres.h"
#include "foundation/log/U_KELException.h"

namespace kel {

namespace {
void VerifierIndexListe(int32_t index, int32_t count) {
  if (index < 0 || index >= count) throw ERangeError(Format("Index de liste hors limites (%d)", index));
}
}  // namespace

// ---- TListeMontants ----------------------------------------------------------------------------------

void TListeMontants::VerifierIndex(int32_t index) const { VerifierIndexListe(index, Count()); }

void TListeMontants::Ajouter(Currency c) { FMontants.push_back(c); }

void TListeMontants::Inserer(int32_t i, Currency c) {
  if (i != Count()) VerifierIndex(i);
  FMontants.insert(FMontants.begin() + i, c);
}

Currency TListeMontants::LMontants(int32_t index) const {
  VerifierIndex(index);
  return FMontants[static_cast<size_t>(index)];
}

void TListeMontants::EMontants(int32_t index, Currency c) {
  VerifierIndex(index);
  FMontants[static_cast<size_t>(index)] = c;
}

void TListeMontants::Supprimer(int32_t i) {
  VerifierIndex(i);
  FMontants.erase(FMontants.begin() + i);
}

void TListeMontants::ToutSupprimer() { FMontants.clear(); }

void TListeMontants::Copier(TListeMontants& dest) const {
  if (&dest != this) dest.FMontants = FMontants;
}

// ---- TListeEnregistrement ----------------------------------------------------------------------------

void TListeEnregistrement::VerifierIndex(int32_t index) const { VerifierIndexListe(index, Count()); }

int32_t TListeEnregistrement::Ajouter() {
  FEnregistrements.push_back(std::make_unique<TStringList>());
  return Count() - 1;
}

TStringList& TListeEnregistrement::LElements(int32_t idx) {
  VerifierIndex(idx);
  return *FEnregistrements[static_cast<size_t>(idx)];
}

const TStringList& TListeEnregistrement::LElements(int32_t idx) const {
  VerifierIndex(idx);
  return *FEnregistrements[static_cast<size_t>(idx)];
}

void TListeEnregistrement::Supprimer(int32_t idx) {
  VerifierIndex(idx);
  FEnregistrements.erase(FEnregistrements.begin() + idx);
}

void TListeEnregistrement::ToutSupprimer() {
  while (!FEnregistrements.empty()) FEnregistrements.pop_back();
}

int32_t TrouverEnregistrement(const TListeEnregistrement& liste, int32_t colonne, const std::string& valeur,
                              bool numerique, bool trie) {
  auto champ = [&](int32_t i) -> const std::string& {
    const TStringList& enreg = liste.LElements(i);
    VerifierIndexListe(colonne, static_cast<int32_t>(enreg.size()));
    return enreg[static_cast<size_t>(colonne)];
  };
  // Comparison of record i with the value: negative, 0 or positive.
  const int32_t cherche = numerique ? StrToInt(valeur) : 0;
  auto comparer = [&](int32_t i) -> int {
    if (numerique) {
      const int32_t v = StrToInt(champ(i));
      return v < cherche ? -1 : v > cherche ? 1 : 0;
    }
    return champ(i).compare(valeur);
  };

  if (!trie) {
    for (int32_t i = 0; i < liste.Count(); ++i)
      if (comparer(i) == 0) return i;
    return -1;
  }
  if (liste.Count() == 0) return -1;
  int32_t lo = 0;
  int32_t hi = liste.Count() - 1;
  int32_t trouve = -1;
  do {
    const int32_t mid = lo + (hi - lo) / 2;
    const int c = comparer(mid);
    if (c == 0) {
      trouve = mid;
      break;
    }
    if (c < 0) lo = mid;
    else hi = mid;
  } while (hi - lo > 1);
  if (trouve < 0) {
    if (comparer(lo) == 0) return lo;
    if (hi != lo && comparer(hi) == 0) return hi;
    return -1;
  }
  while (trouve > 0 && comparer(trouve - 1) == 0) --trouve;
  return trouve;
}

// ---- TCleValeur --------------------------------------------------------------------------------------

int32_t TCleValeur::IndexCle(const std::string& cle) const {
  const std::string cherche = AnsiUpperCase(cle);
  for (size_t i = 0; i < FLignes.size(); ++i) {
    const std::string& ligne = FLignes[i];
    if (AnsiUpperCase(ligne.substr(0, ligne.find('='))) == cherche) return static_cast<int32_t>(i);
  }
  return -1;
}

void TCleValeur::Ajouter(const std::string& cle, const std::string& valeur) {
  Supprimer(cle);
  FLignes.push_back(cle + "=" + valeur);
}

void TCleValeur::Ajouter(const std::string& cle, Currency valeur) { Ajouter(cle, CurrToStr(valeur)); }

void TCleValeur::Supprimer(const std::string& cle) {
  const int32_t i = IndexCle(cle);
  if (i >= 0) FLignes.erase(FLignes.begin() + i);
}

bool TCleValeur::CleExiste(const std::string& cle) const { return IndexCle(cle) >= 0; }

std::string TCleValeur::ValeurCle(const std::string& cle) const {
  const int32_t i = IndexCle(cle);
  if (i < 0) return std::string();
  const std::string& ligne = FLignes[static_cast<size_t>(i)];
  const size_t egal = ligne.find('=');
  return egal == std::string::npos ? std::string() : ligne.substr(egal + 1);
}

Currency TCleValeur::ValeurCleCurrency(const std::string& cle) const {
  const std::string v = ValeurCle(cle);
  Currency c;
  // EstNumerique lets "1,2,3" through; such a value counts as not numeric rather than raise.
  if (!EstNumerique(v, false) || !TryStrToCurr(v, c)) return Currency();
  return c;
}

// ---- TStringListJoignable ----------------------------------------------------------------------------

TStringListJoignable::TStringListJoignable(const std::vector<std::string>& chaines) : FElements(chaines) {}

TStringListJoignable::TStringListJoignable(const std::string& chaine, const std::string& sep)
    : FElements(KELFichier::DecouperLignes(StringReplace(chaine, sep, "\r\n", rfReplaceAll))) {}

template <typename F> std::string TStringListJoignable::JoindreAvec(F&& piece, const std::string& sep) const {
  const int32_t debut = FPageEnCours ? FIndexDebut : 0;
  const int32_t fin = FPageEnCours ? FIndexFin : Count() - 1;
  std::string r;
  for (int32_t i = debut; i <= fin && i < Count(); ++i) {
    if (i > debut) r += sep;
    r += piece(FElements[static_cast<size_t>(i)]);
  }
  return r;
}

std::string TStringListJoignable::Joindre(const std::string& sep) const {
  return JoindreAvec([](const std::string& s) { return s; }, sep);
}

std::string TStringListJoignable::Joindre(const std::string& fmt, const std::string& sep) const {
  if (fmt.empty()) return Joindre(sep);
  return JoindreAvec([&](const std::string& s) { return FormaterTexte(fmt, s); }, sep);
}

std::string TStringListJoignable::Joindre(const TFonctionFormatage& fonction, const std::string& sep) const {
  return JoindreAvec([&](const std::string& s) { return fonction(s); }, sep);
}

std::string TStringListJoignable::JoindrePourInSQL(bool chaines) const {
  if (!chaines) return Joindre(",");
  return JoindreAvec(EntreGuillemetsDoubles, ",");
}

void TStringListJoignable::PagesParcourir(const TProcParcoursPage& proc, const std::string& fmtVersProc,
                                          int32_t nbMaxElementsParPage) {
  if (nbMaxElementsParPage <= 0) return;
  const int64_t taille = nbMaxElementsParPage;
  const int32_t totPages = static_cast<int32_t>((Count() + taille - 1) / taille);
  struct RetourListeEntiere {
    TStringListJoignable& l;
    ~RetourListeEntiere() {
      l.FIndexDebut = 0;
      l.FIndexFin = 0;
      l.FPageEnCours = false;
    }
  } retour{*this};
  for (int32_t noPage = 1; noPage <= totPages; ++noPage) {
    FIndexDebut = static_cast<int32_t>((noPage - 1) * taille);
    FIndexFin = static_cast<int32_t>(std::min<int64_t>(noPage * taille, Count()) - 1);
    FPageEnCours = true;
    proc(*this, noPage, totPages, fmtVersProc);
  }
}

// ---- TExecuter ---------------------------------------------------------------------------------------

namespace {
// Keyed by the upper-case name: script lines name classes without regard to case.
std::map<std::string, TExecuter::TFabrique>& RegistreExecuter() {
  static std::map<std::string, TExecuter::TFabrique> registre;
  return registre;
}
}  // namespace

void TExecuter::Executer() { throw EAbstractError("Erreur abstraite"); }

void TExecuter::Enregistrer(const std::string& nomClasse, TFabrique fabrique) {
  if (!fabrique) throw Exception(Format("Classe %s sans constructeur", nomClasse));
  if (!RegistreExecuter().emplace(UpperCase(nomClasse), std::move(fabrique)).second) {
    throw Exception(Format("Une classe nommée %s existe déjà", nomClasse));
  }
}

bool TExecuter::EstEnregistree(const std::string& nomClasse) {
  return RegistreExecuter().count(UpperCase(nomClasse)) != 0;
}

std::unique_ptr<TExecuter> TExecuter::Creer(const std::string& nomClasse) {
  const auto it = RegistreExecuter().find(UpperCase(nomClasse));
  if (it == RegistreExecuter().end()) return nullptr;
  return it->second();
}

// ---- SQL text fragments ------------------------------------------------------------------------------

std::string EchapperChaineLikeJet(const std::string& texte) {
  std::string r;
  r.reserve(texte.size());
  for (char c : texte) {
    switch (c) {
      case '"': r += "\"\""; break;
      case '#': case '*': case '?': r += '['; r += c; r += ']'; break;
      default: r += c;
    }
  }
  return r;
}

std::string EchapperChaineSQL(const std::string& texte, char guillemet, bool pourLike) {
  const bool echapperGuillemet = guillemet == '\'' || guillemet == '"';
  std::string r;
  r.reserve(texte.size());
  for (char c : texte) {
    if (c == '\\' || (echapperGuillemet && c == guillemet) || (pourLike && (c == '%' || c == '_'))) r += '\\';
    r += c;
  }
  return r;
}

std::string ChaineSQLEchappee(const std::string& texte) { return EntreGuillemets(EchapperChaineSQL(texte, '"', false)); }

std::string EntreGuillemets(const std::string& texte) { return "\"" + texte + "\""; }

std::string EntreGuillemetsDoubles(const std::string& texte) {
  return EntreGuillemets(StringReplace(texte, "\"", "\"\"", rfReplaceAll));
}

std::string ChaineOuGuillemetsVides(const std::string& texte) { return texte.empty() ? "\"\"" : texte; }

std::string ConstruireConcatSQL(const std::vector<std::string>& elements) {
  std::string r;
  for (size_t i = 0; i < elements.size(); ++i) {
    if (i > 0) r += ',';
    const std::string& e = elements[i];
    r += Trim(e).empty() ? EntreGuillemets(e) : e;
  }
  return Format("CONCAT(%s)", r);
}

}  // namespace kel
