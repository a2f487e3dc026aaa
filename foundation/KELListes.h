// The small typed lists that data-handling code passes around: integers, amounts, records of texts (one
// string list per row, as read from a query), key/value lines, and a string list that joins its items
// whole or page by page (for IN (...) lists too long for one statement).
//
// Indexes are 0-based; an index out of range raises ERangeError ("Index de liste hors limites (%d)"). Each
// list owns its elements outright: a record's string list stays at the same address until that record is
// removed, so a caller may hold it while appending others. No list locks: one owner thread at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/KELChaine.h"
#include "foundation/KELTypes.h"

namespace kel {

// The list of integers is the one the text helpers already carry (same operations, same index rule).
using TListeEntier = KELListeEntier;

class TListeMontants {
public:
  void Ajouter(Currency c);
  // Inserts before index i; i may equal Count() (append).
  void Inserer(int32_t i, Currency c);
  Currency LMontants(int32_t index) const;
  void EMontants(int32_t index, Currency c);
  void Supprimer(int32_t i);
  void ToutSupprimer();
  // dest emptied, then given every amount in order; copying a list onto itself leaves it unchanged.
  void Copier(TListeMontants& dest) const;
  int32_t Count() const { return static_cast<int32_t>(FMontants.size()); }

private:
  void VerifierIndex(int32_t index) const;
  std::vector<Currency> FMontants;
};

// One string list per record, holding the field values as texts in column order.
class TListeEnregistrement {
public:
  // Appends a new empty record and returns its index.
  int32_t Ajouter();
  TStringList& LElements(int32_t idx);
  const TStringList& LElements(int32_t idx) const;
  void Supprimer(int32_t idx);
  void ToutSupprimer();
  int32_t Count() const { return static_cast<int32_t>(FEnregistrements.size()); }

private:
  void VerifierIndex(int32_t index) const;
  std::vector<std::unique_ptr<TStringList>> FEnregistrements;
};

// Index of the first record whose column `colonne` equals valeur exactly; -1 when none (or the list is
// empty). Unsorted: a scan from the first record. Sorted (ascending on the column): a binary search, then a
// step back to the first of equal records. With numerique both texts are compared as integers (a text that
// is not one raises EConvertError), otherwise byte by byte with case. A record shorter than the column
// raises ERangeError.
int32_t TrouverEnregistrement(const TListeEnregistrement& liste, int32_t colonne, const std::string& valeur,
                              bool numerique, bool trie);

// Lines "key=value"; keys are compared without regard to case. A key added again moves to the end.
class TCleValeur {
public:
  void Ajouter(const std::string& cle, const std::string& valeur);
  // The amount in the process settings (CurrToStr).
  void Ajouter(const std::string& cle, Currency valeur);
  void Modifier(const std::string& cle, const std::string& valeur) { Ajouter(cle, valeur); }
  void Modifier(const std::string& cle, Currency valeur) { Ajouter(cle, valeur); }
  void Supprimer(const std::string& cle);
  void SupprimerTout() { FLignes.clear(); }
  bool CleExiste(const std::string& cle) const;
  // The value; "" when the key is absent.
  std::string ValeurCle(const std::string& cle) const;
  // The value read as an amount when EstNumerique accepts it; 0 when the key is absent, the value blank,
  // not numeric or not readable. Never raises.
  Currency ValeurCleCurrency(const std::string& cle) const;
  const TStringList& Lignes() const { return FLignes; }
  int32_t Count() const { return static_cast<int32_t>(FLignes.size()); }

private:
  int32_t IndexCle(const std::string& cle) const;
  TStringList FLignes;
};

class TStringListJoignable;
using TFonctionFormatage = std::function<std::string(const std::string& element)>;
using TProcParcoursPage =
    std::function<void(TStringListJoignable& listeParcourue, int32_t noPage, int32_t totPages, const std::string& fmt)>;

class TStringListJoignable {
public:
  TStringListJoignable() = default;
  explicit TStringListJoignable(const std::vector<std::string>& chaines);
  // Every occurrence of sep ends a line; the text is then read as lines (CR, LF or CRLF end a line, a line
  // end at the very end opens no further line).
  TStringListJoignable(const std::string& chaine, const std::string& sep);

  void Ajouter(const std::string& s) { FElements.push_back(s); }
  int32_t Count() const { return static_cast<int32_t>(FElements.size()); }
  const TStringList& Elements() const { return FElements; }

  // The items of the current page (the whole list outside a page walk) joined by sep, each taken unchanged,
  // formatted with fmt, or passed through the function. fmt takes the item as its one "%s" argument (flags,
  // width and precision allowed, "%%" for a percent sign); an empty fmt keeps the item; any other
  // conversion raises EConvertError. An empty page gives "".
  std::string Joindre(const std::string& sep) const;
  std::string Joindre(const std::string& fmt, const std::string& sep) const;
  std::string Joindre(const TFonctionFormatage& fonction, const std::string& sep) const;
  // The items joined by "," without blanks; with chaines each between double quotes, inner ones doubled.
  std::string JoindrePourInSQL(bool chaines) const;
  // Calls proc once per page of at most nbMaxElementsParPage items (nothing when that is 0 or less); inside
  // the call Joindre joins that page only. The whole list is current again afterwards, even on error.
  void PagesParcourir(const TProcParcoursPage& proc, const std::string& fmtVersProc, int32_t nbMaxElementsParPage);

private:
  template <typename F> std::string JoindreAvec(F&& piece, const std::string& sep) const;
  TStringList FElements;
  // The page being joined, bounds included; a walk flag of its own, so that a page holding only the first
  // item (0 to 0) is not taken for the whole list.
  int32_t FIndexDebut = 0;
  int32_t FIndexFin = 0;
  bool FPageEnCours = false;
};

// ---- Step classes run by their class name ------------------------------------------------------------
// The base of the small command objects that update scripts name by class: a process-wide registry maps a
// class name (letter case ignored) to its maker. A subclass that does not override Executer raises
// EAbstractError when run.
class TExecuter {
public:
  using TFabrique = std::function<std::unique_ptr<TExecuter>()>;

  TExecuter() = default;
  virtual ~TExecuter() = default;
  TExecuter(const TExecuter&) = delete;
  TExecuter& operator=(const TExecuter&) = delete;

  virtual void Executer();

  std::string Param;
  // Not owned.
  void* ParamObject = nullptr;

  // Registers a class under its name; a second class under the same name raises (the first one stays).
  static void Enregistrer(const std::string& nomClasse, TFabrique fabrique);
  template <typename T> static void Enregistrer(const std::string& nomClasse) { Enregistrer(nomClasse, &Fabriquer<T>); }
  static bool EstEnregistree(const std::string& nomClasse);
  // A new instance of the class registered under that name (Param empty, no ParamObject); null when none
  // is: the caller reports the missing class and decides whether to go on.
  static std::unique_ptr<TExecuter> Creer(const std::string& nomClasse);

private:
  // The maker of a class, a plain function: the registry's std::function is then of one type for all the
  // classes (the migration library registers nearly two hundred, each otherwise a compilation of its own).
  template <typename T> static std::unique_ptr<TExecuter> Fabriquer() { return std::unique_ptr<TExecuter>(new T()); }
};

// ---- SQL text fragments ------------------------------------------------------------------------------
// Text for a double-quoted Jet LIKE pattern: '"' doubled, '#', '*' and '?' between square brackets. A ':'
// stays itself: inside the literal no engine reads it as a parameter, and a blank in its place would match
// none of the stored texts that hold it (a mandate reference numbered again from 001).
std::string EchapperChaineLikeJet(const std::string& texte);
// Backslash escaping for MySQL: '\' doubled; when guillemet is '\'' or '"', that quote preceded by '\';
// with pourLike, '%' and '_' preceded by '\'.
std::string EchapperChaineSQL(const std::string& texte, char guillemet, bool pourLike);
// EchapperChaineSQL with the double quote, then between double quotes.
std::string ChaineSQLEchappee(const std::string& texte);
// Between double quotes, nothing escaped.
std::string EntreGuillemets(const std::string& texte);
// Between double quotes, inner double quotes doubled.
std::string EntreGuillemetsDoubles(const std::string& texte);
// The text, or two double quotes when it is empty.
std::string ChaineOuGuillemetsVides(const std::string& texte);
// "CONCAT(a,b,...)"; an element empty or made only of blanks is written between double quotes.
std::string ConstruireConcatSQL(const std::vector<std::string>& elements);

}  // namespace kel
