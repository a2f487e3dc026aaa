// The rules of the recognition keyword settings: the firm's keywords of the invoice recognition, kept in
// ROXA of the accounting commons ("DB_C_COMPTA"), one row per kind and keyword, listed, added and deleted
// kind by kind; on closing, when the firm works with the client component, the whole table is copied to the
// firm's web copy of the accounting commons (table `roxa`, made anew inside one write block).
//
// The window (platformlink/qt/F_ParamZonesOCR.h) only shows these rules; its messages go through the program's
// message box. The web copy's texts are written in its literal form (double quotes doubled, backslashes
// kept, its session running with NO_BACKSLASH_ESCAPES), so no keyword can change the statement.
// Main thread only.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace kel {

class TKELDataBase;
class TKELTable;

// One tab of the window: its caption and the kind (RO_TYPE) it lists.
struct TOngletZonesOCR {
  const char* Caption;
  const char* Type;
};
extern const std::array<TOngletZonesOCR, 7> OngletsZonesOCR;

// The keyword an answer gives: every blank removed, upper case without accents ("total ttc" -> "TOTALTTC").
std::string NormaliserMotCleOCR(const std::string& Saisie);

// The statements that make the web copy's `roxa` again: the table dropped and created, then emptied.
extern const char* const CreationRoxaWeb;
// Copies every row of the local table, from the first, into the web copy's `roxa`, inside one write block
// of Web. The table is unfiltered meanwhile, its filter and position given back afterwards.
void CopierRoxaWeb(TKELTable& TableROXA, TKELDataBase& Web);

class TParamZonesOCR {
public:
  static constexpr const char* Caption = "Paramétrage des détections de zones pour l'OCR facture";
  static const char* const Aide;
  static constexpr const char* Question = "Veuillez saisir le mot clé (en majuscule, sans accent)";

  // Opens ROXA of "DB_C_COMPTA" on its index RO_TYPE_VALEUR.
  TParamZonesOCR();
  // The same on a table the caller made.
  explicit TParamZonesOCR(std::unique_ptr<TKELTable> Table);
  ~TParamZonesOCR();
  TParamZonesOCR(const TParamZonesOCR&) = delete;
  TParamZonesOCR& operator=(const TParamZonesOCR&) = delete;

  TKELTable& TableROXA() { return *FTable; }
  int Onglet() const { return FOnglet; }
  const std::string& TypeEnreg() const { return FTypeEnreg; }
  // The input box's title for the current tab: "Saisie " + its caption.
  std::string TitreSaisie() const;

  // Lists the kind of the tab (0 to 6).
  void ChargerListe(int Onglet);
  // Adds the answer of the input box (nullopt: cancelled, nothing done): refused when empty once normalised
  // ("Impossible d'enregistrer un paramètre vide !") or already there ("Paramètre déjà existant !"). True
  // when a row was added (it becomes the current one).
  bool AjouterObjet(const std::optional<std::string>& Reponse);
  // Deletes the current row after the question, unless it is the kind's last keyword (refused with a
  // message); nothing with an empty kind. True when a row was deleted.
  bool SupprimerObjet();
  // The closing step: the copy to the web copy of the commons when the firm works with the client component
  // and that copy is reachable. An error is reported; what the statements already sent did stays.
  void Fermer();

private:
  std::unique_ptr<TKELTable> FTable;
  int FOnglet = 0;
  std::string FTypeEnreg;
};

}  // namespace kel
