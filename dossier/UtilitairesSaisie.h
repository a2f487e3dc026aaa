// Small utilities shared by the forms and features: the key filters of the code and text edits, the list of
// revision dates, moving a row up or down in an ordered table, the dossier's dynamic fields inside a text,
// the loader of the translation dictionary, text utilities, and the connection of a database that ends the
// program when it fails.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "foundation/U_KELLangue.h"

namespace kel {

class TKELDataBase;
class TKELQuery;
class TMemTable;

// Splits a text at its first blank: Premier the text before it, Reste the text after it; without a blank,
// Premier is the first character and Reste the rest. Both are emptied first; false (and both empty) when
// the text is empty once trimmed. A dossier folder "1 D1" gives the firm "1" and the dossier "D1"; "1D1"
// gives "1" and "D1" too.
bool SeparerPremierElement(const std::string& Texte, std::string& Premier, std::string& Reste);

// ---- Key filters: the character typed, or 0 when the edit refuses it ----------------------------------------
// Codes: a-z become upper case; backspace, return, blank, "-", digits and A-Z pass.
char32_t FiltrerCaractereCode(char32_t Key);
// Backspace, digits and letters A-Z / a-z.
char32_t FiltrerCaractereAlphanumerique(char32_t Key);
// Backspace, tab, return, blank, ' ( ) + , - . / 0-9 : ? and letters A-Z / a-z (no accented letter).
char32_t FiltrerCaractereAutorise(char32_t Key);

// ---- Revision dates ------------------------------------------------------------------------------------------
// The items of the revision-date list: "(Date de révision)", the end of N+1 " (N+1)", of N " (N)", of each
// known earlier exercise " (N-i)"; the selected one is 0 for an intermediate situation, else 2 (N).
struct TListeDatesRevision {
  std::vector<std::string> Elements;
  int Selection = 0;
};
TListeDatesRevision ListeDatesRevision();
// The exercise code of an item of that list: 0 the revision date, 10 N+1, 1 .. 9 N .. N-8; 0 otherwise.
int32_t IndiceExerciceCombo(int32_t Index);

// Swaps the order (ChampOrdre) of the current row with that of the row Deplacement rows away, and leaves
// the cursor on the first row (found by its integer key ChampCle). Nothing when the cursor cannot move or
// the orders are equal. The table's controls are disabled meanwhile.
void DeplacerOrdreEnreg(TMemTable& Table, const std::string& ChampCle, const std::string& ChampOrdre,
                        int32_t Deplacement);

// ---- Dynamic fields --------------------------------------------------------------------------------------
// The value of one dynamic field for the open dossier, over the exercises N .. N-4.
std::string ValeurChampDynamique(const std::string& Code);
// Every "[CODE]" of the catalogue's codes replaced by its value (each value computed once); other bracketed
// tags stay as they stood.
std::string RemplacerChampsDynamiques(const std::string& Texte);

// The translation dictionary from the commons' LANGUES table, the translations keeping their trailing
// blanks. The query is made and opened on the first call, kept until the loader is freed.
class TChargementTableLANGUES : public TChargementLangages {
public:
  TChargementTableLANGUES();
  ~TChargementTableLANGUES() override;
  std::vector<TStringList> DataSet() override;
  TKELQuery* QueryLANGUES() const { return FQueryLANGUES.get(); }

private:
  std::unique_ptr<TKELQuery> FQueryLANGUES;
};

// ---- Texts -----------------------------------------------------------------------------------------------
// Adds S unless the list holds it already.
void AjouterSansDoublon(TStringList& Liste, const std::string& S);
// S with every double quote doubled (a Jet text literal's inside).
std::string DoublerGuillemets(const std::string& S);

// Connects the database (nothing when Base is null) through InitBDD. On failure the error goes to the error
// report, two error boxes follow ("Erreur lors de la connexion à la base de données !" with the file Nom,
// then the error's own message), and EFinProcessus with exit code 1 ends the program.
void InitBDDOuQuitter(TKELDataBase* Base, const std::string& Nom, bool MettreAJour = true,
                      const std::string& MotDePasse = std::string());

}  // namespace kel
