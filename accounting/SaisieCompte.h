// The rules of the account and root edits, without widgets: which characters may start or continue a code of
// the categories and roots an edit accepts, the customer/supplier prefix that the keys "0" and "9" typed first
// stand for, the key filter, the completion of a typed code from the chart and with zeros, the search of the
// chart behind the drop-down list (one statement for every engine), and the right to create an account of the
// typed category. The Qt edits of accounting/qt apply them to their text; the grid editors may too.
//
// Texts are UTF-8; positions and lengths count characters. Codes and labels typed by the user reach the
// search statement only as escaped literals. Main thread only (the dossier's settings are read as they stand).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kel {

class TMemTable;

// The categories of accounts (COMPTE.CPT_CATEG "G", "C", "F").
enum TCategorieCompte : uint8_t { ccGeneraux = 0, ccClients = 1, ccFournisseurs = 2 };
// A set of categories: bit n for the category of ordinal n.
using TCategorieComptes = uint8_t;
constexpr TCategorieComptes Categorie(TCategorieCompte C) { return static_cast<TCategorieComptes>(1u << C); }
constexpr TCategorieComptes ToutesCategories = 7;
constexpr bool ContientCategorie(TCategorieComptes Ensemble, TCategorieCompte C) { return ((Ensemble >> C) & 1u) != 0; }

// The roots sorted, without the blank lines at either end, each root that begins with a shorter one of the
// list and each duplicate removed: 60 and 6011 give 60 alone.
std::vector<std::string> SimplifierRacines(std::vector<std::string> Racines);
// The characters allowed first: the first character of each root (any digit without roots) when the general
// accounts are allowed, then "C" and "F" for the customers and suppliers.
std::string PremiersCaracteresAutorises(TCategorieComptes Categories, const std::vector<std::string>& Racines);
// The key may follow the text under the roots: always without roots, for an empty text or a text that does
// not begin with a digit; else the text followed by the key and one root begin one another.
bool AccordRacines(const std::vector<std::string>& Racines, const std::string& Texte, char32_t Touche);
// The customer/supplier prefix of a text beginning with "0" or "9", by the first character of the firm's
// CAB_CPT09: "1" gives "C0" for "0" and "F9" otherwise, "2" gives "F0" and "C9", "C" gives "C" and "F", "F"
// gives "F" and "C"; any other setting, or another text, leaves it unchanged.
std::string RemplacerCpt09(const std::string& Texte, char ValCpt0);
// The first character of CAB_CPT09 of the open firm; '\0' when the setting is empty or no dossier is open.
char ValeurCpt09Cabinet();
// 1 when the text begins with "*", else the 1-based place of its first "+" (0 when none): above 0 the text
// holds a search by label.
int PosiCarIntitule(const std::string& Texte);
// A blank, ".", a digit, a capital A to Z or "_".
bool CaractereNumeroCompte(char32_t C);
// Every character of the text, in capitals without accents, is "*" or a character of an account number.
bool CaracteresCompteAutorises(const std::string& Texte);

// An edit's text, caret and selection (in characters).
struct TEtatSaisie {
  std::string Texte;
  int Curseur = 0;
  int DebutSelection = 0;
  int LongueurSelection = 0;
  // The selection deleted, the caret at its start.
  void SupprimerSelection();
  int Longueur() const;
};

// The root edit's rules: the allowed first characters are rebuilt whenever the roots or the categories
// change.
class TReglesEditRacine {
public:
  TReglesEditRacine();

  bool Gestion09 = true;
  char ValCpt0 = '\0';
  bool RechercheParLib = false;
  // The length limit in force for typing.
  int Taille = 12;

  const std::vector<std::string>& Racines() const { return FRacines; }
  void SetRacines(std::vector<std::string> Racines);
  TCategorieComptes Categories() const { return FCategories; }
  void SetCategories(TCategorieComptes Categories);
  const std::string& PremiersCaracteres() const { return FPremiersCaracteres; }

  // The key starts a search by label: "+" while searching by label is allowed and the text holds no marker
  // yet, or "*" on an empty text.
  bool MarqueurAccepte(const TEtatSaisie& Etat, char32_t Touche) const;
  // The marker put: the selection deleted, the text "*" (for "*") or the text followed by "+", the caret one
  // place right of where it was.
  static void PoserMarqueur(TEtatSaisie& Etat, char32_t Touche);
  // A typed character through the rules (the marker, the capitals, the "0" and "9" prefixes, the filter);
  // the state may change. The answer is the character the edit then inserts at the caret, 0 when the key is
  // swallowed.
  char32_t TraiterTouche(TEtatSaisie& Etat, char32_t Touche) const;

private:
  std::vector<std::string> FRacines;
  TCategorieComptes FCategories = ToutesCategories;
  std::string FPremiersCaracteres;
};

// The completion of a code typed in the account edit, before the zeros (see CompleterCompteSaisi).
struct TCompletionCompte {
  bool RechercheInc = true;
  bool CptExistant = false;
  bool TableCompteVide = false;
  // The first code of the list already shown, empty when the list is empty.
  std::string PremierCodeListe;
  // The search of the chart: the first code found for a text, empty when none.
  std::function<std::string(const std::string& Texte)> ChargerListe;
  // Zeros completion of an integer code of more than one character up to Taille, unless CptExistant.
  bool Zeros = false;
  int Taille = 12;
};
// The text with its completion: the first account found when its code begins with the text (any account
// when CptExistant), never for a text of one character; then the zeros.
std::string CompleterCompteSaisi(const std::string& Texte, const TCompletionCompte& Completion);
// The zeros alone.
std::string AjouterZerosCompte(const std::string& Texte, const TCompletionCompte& Completion);

// The search text as the list reads it: its first "*" turned into "+", a text holding only a Backspace made
// empty.
std::string NormaliserRechercheCompte(const std::string& Texte);
// The statement of the drop-down list: the first 50 accounts (CPT_CODE, CPT_LIB) of COMPTE that are not
// collective, whose code begins with the code part of the text and, after a "+", whose label contains the
// label part (those whose label begins with it first); then the category condition (G, C, F), the extra
// condition in parentheses and, without AffCptInterdit, only the accounts open to entry. Empty for an empty
// text. Both parts reach the statement as literals of double-quoted Jet LIKE patterns, which every engine
// reads alike.
std::string RequeteListeComptes(const std::string& Texte, TCategorieComptes Categories, const std::string& WhereQueryCompte,
                                bool AffCptInterdit);

// One account of the drop-down list.
struct TCompteListe {
  std::string Code, Libelle;
};
// The accounts of RequeteListeComptes read from the dossier database (DB_D_COMPTA), through the caller's
// record filter when one is given; none for an empty text.
std::vector<TCompteListe> ListeComptes(const std::string& Texte, TCategorieComptes Categories,
                                       const std::string& WhereQueryCompte, bool AffCptInterdit,
                                       const std::function<void(TMemTable& DataSet, bool& Accept)>& Filtre = {});

// The right of the connected collaborator to create an account of the text's category ("CCCC" customers,
// "CCCF" suppliers, "CCCG" general accounts on the open dossier); an empty text and "EditCompte" pass.
// Without it, the warning "Votre profil de sécurité ne vous autorise pas à créer des comptes " and the
// category's word, and false.
bool VerificationSecuriteCompte(const std::string& Texte);
// PAR_RECH_CPT of the open dossier (false with no dossier).
bool RechercheAutomatiqueCompte();

}  // namespace kel
