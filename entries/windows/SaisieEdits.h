// The rules of the date, rate and journal edits of the entry screens, without their widgets
// (entries/windows/qt/EditsSaisie.h puts them on the windows). An edit's state is its text and its selection
// (the caret is the selection's start, counted from 0); each key rule changes that state and says what
// becomes of the key.
//
// Dates: an edit shows "00/00/0000" for no date, types over the template "__/__/____", and stores no date as
// the zero date 30/12/1899. Rates: a right-aligned decimal number, with an optional empty value kept as the
// largest currency value.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "entries/forms/NatureJournal.h"
#include "foundation/KELTypes.h"

namespace kel {

struct TEtatSaisieTexte {
  std::string Texte;
  int Debut = 0;     // the caret
  int Longueur = 0;  // characters selected after it
};

// What becomes of a key once its rule ran.
enum class TSuiteTouche {
  Standard,  // the key goes on to the edit's standard handling
  Consommee,  // handled here: the state holds the result
  Refusee,    // dropped
};

// ---- Date edit ----------------------------------------------------------------------------------------------

inline constexpr const char* GabaritDate = "__/__/____";
inline constexpr const char* DateVide = "00/00/0000";
inline constexpr const char* TexteDateZero = "30/12/1899";
inline constexpr const char* MessageDateIncorrecte = "Date incorrecte !";
inline constexpr int LongueurMaxDate = 10;

// The text the edit gives: the template, a blank text and "30/12/1899" read "00/00/0000", any other as it
// stands.
std::string LireTexteEditDate(const std::string& Texte);
// The text the edit shows for a value written: the same three forms show "00/00/0000".
std::string TexteAfficheEditDate(const std::string& Valeur);
// The date of a text in the program's date format; 0 for any text that is no date, "00/00/0000" included.
TDateTime DateEditDate(const std::string& Texte);
// The edit's text for a date ("dd/mm/yyyy"; the zero date shows "00/00/0000").
std::string TexteDateEditDate(TDateTime Date);
// The completion of Valider and of typing: a text without any digit is the template; otherwise the characters
// it lacks up to the template's length are the template's.
std::string CompleterTexteDate(const std::string& Texte);
// Valider on a text: the completed text (as the edit shows it) and whether it is accepted: "00/00/0000", or a
// date.
struct TValidationDate {
  std::string Texte;
  bool Acceptee = false;
};
TValidationDate ValiderTexteDate(const std::string& Texte);

// A typed character (key-press): Backspace (8), Escape (27), "/" and the digits are kept, others dropped;
// Escape goes on to the standard handling.
TSuiteTouche CaractereEditDate(TEtatSaisieTexte& Etat, char32_t Caractere);
enum class TToucheEditDate { Echap, Suppr, Droite, Gauche };
// The keys handled before the standard handling (key-down): Escape puts back "00/00/0000" over a text that
// is no date and goes on; Delete, Right and Left are consumed.
TSuiteTouche ToucheEditDate(TEtatSaisieTexte& Etat, TToucheEditDate Touche);

// The data-bound date edit's check before its text is written to the field: the mask's blank character (the
// first of its third ";" part, a blank when absent); an empty text or "00/00/0000" becomes "30/12/1899";
// otherwise the blanks go and a two-character year gets "20" in front.
std::string TexteValidationDBEditDate(const std::string& Texte, const std::string& Masque);

// ---- Rate edit --------------------------------------------------------------------------------------------------

// The empty value of a rate edit that manages one (922337203685477.5807).
double TauxVide();
inline constexpr const char* MessageTauxIncorrect = "Attention: Taux incorrect !";

// What the edit shows for a rate: nothing for the empty value (GestionVide) or for 0 (VideAZero); otherwise
// the decimal text of the program's format, a whole value followed by the separator and "00".
std::string TexteTaux(double Taux, bool GestionVide, bool VideAZero);
// What the edit holds once entered: the bare value (nothing for the empty value with GestionVide, whole
// values without "00"); a text "-" stays.
std::string TexteEntreeTaux(const std::string& Texte, double Taux, bool GestionVide);
// Valider: an empty text or "-" gives the empty value (GestionVide) or 0; another text is read in the
// program's format; false when it is no number (the rate is left alone).
bool ValiderTexteTaux(const std::string& Texte, bool GestionVide, double& Taux);
// A typed character: the decimal separator or "." (once; the whole text selected replaced by "0" and the
// separator, consumed), Backspace and Escape, "-" at the start or in an empty text, digits unless 10
// decimals are typed already after the caret; anything else refused. A kept character is written into the
// state (the selection replaced).
TSuiteTouche CaractereEditTaux(TEtatSaisieTexte& Etat, char32_t Caractere);

// ---- Journal edit ------------------------------------------------------------------------------------------------

enum TTypeJnl { tjPiece = 0, tjBdx };
using TNaturesJnl = unsigned;  // bit n: nature n
using TTypesJnl = unsigned;    // bit 0 "P", bit 1 "B"
inline constexpr TNaturesJnl ToutesNaturesJnl = 0x3F;
inline constexpr TTypesJnl TousTypesJnl = 0x3;
inline constexpr unsigned Bit(int Valeur) { return 1u << Valeur; }

// The statement of the journal list (empty when either set is empty); Restriction adds the company-access
// condition.
std::string RequeteJournaux(TNaturesJnl Natures, TTypesJnl Types, bool Restriction);
// The label shown for a journal: JNL_LIB, followed by " (mm/yyyy)" of its last month posted when it has one.
std::string LibelleListeJournal(const std::string& Libelle, int32_t DernierMois, int32_t DerniereAnnee);
// The dossier's journals of those natures and types, ordered by code: codes and labels, both empty for an
// empty set. In company-access mode without the collaborators' web access, and with the functions opened to
// the company loaded, only the journals open to the company.
void ChargerJournaux(TNaturesJnl Natures, TTypesJnl Types, std::vector<std::string>& Codes,
                     std::vector<std::string>& Libelles);

}  // namespace kel
