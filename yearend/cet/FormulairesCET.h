// The key/value stores of the CET forms in DB_D_REVISION: CFE_1329 (1329-AC instalments), CFE_1329DEF (1329-DEF
// balance), CFE_1447 (1447-M and 1447-C), CFE_1327 (1327-CET) and CFE_1332 (1332). One row per merge key of a
// page (CFE_CODE), its text in CFE_TEXTE and its amount in CFE_VALEUR.
//
// The rows come from the pages: CreerCles adds one per field code of a layout (the code after its first ";",
// every "#" replaced when a replacement is given). A write reaches an existing row only, so a value no page
// shows is never stored; a read of a key without row raises EGestion "Clé de fusion "%s" non trouvé !". The
// computed cells "REPORT=" of a page store their value in the row their rule names (a row added when missing).
//
// Keys and values reach SQL as bound parameters; the table name comes from the calling code. Main thread.
#pragma once

#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

class TCChampDynamique;

inline constexpr const char* AliasFormulairesCET = "DB_D_REVISION";

class TMagasinFormulaireCET {
public:
  explicit TMagasinFormulaireCET(std::string Table) : FTable(std::move(Table)) {}
  const std::string& Table() const { return FTable; }

  // The merge key of a field code of a page: the text after its first ";" (the whole code without one), every
  // "#" replaced by Remplacement when ARemplacer.
  static std::string CleDeChamp(const std::string& CodeChamp, bool ARemplacer, const std::string& Remplacement);

  // The merge keys of the field codes of a page (CleDeChamp without replacement), in the page's order.
  static std::vector<std::string> ClesPage(const std::string& FichierPage);
  // A row for every field code of the page that has none yet; rows already there keep their values. A page file
  // that cannot be read raises as the layout reader does.
  void CreerCles(const std::string& FichierPage);
  void CreerCles(const std::string& FichierPage, const std::string& Remplacement);
  // The row of Cle, added empty when missing (an empty key is none).
  void AjouterCle(const std::string& Cle);

  bool Existe(const std::string& Cle) const;
  // EGestion "Clé de fusion "%s" non trouvé !" without row; a null amount reads 0, a null text "".
  Currency LireValeur(const std::string& Cle) const;
  std::string LireTexte(const std::string& Cle) const;
  // False, nothing written, when the key has no row.
  bool EcrireValeur(const std::string& Cle, Currency Valeur) const;
  bool EcrireTexte(const std::string& Cle, const std::string& Texte) const;
  // Both columns of the row.
  bool Ecrire(const std::string& Cle, const std::string& Texte, Currency Valeur) const;
  // The row's text, the row added when missing; an unchanged text is not rewritten.
  void EcrireTexteOuAjouter(const std::string& Cle, const std::string& Texte);

  // The tax office of the dossier parameters (PAR_ID_CDI, a DESTINATAIRE of the firm's accounting base) in
  // "DECL_ADR1", "DECL_COMPL", "DECL_ADR2", "DECL_CP", "DECL_ADR3"; nothing without code or recipient.
  void EcrireAdresseServiceImpots() const;
  // DOS_TEL and DOS_ADR_EMAIL of the dossier's commons record in "TEL" and "MEL"; nothing without record.
  void EcrireContactsDossier() const;

  // The keys that begin with Prefixe, in key order.
  std::vector<std::string> Cles(const std::string& Prefixe = std::string()) const;

  // A computed cell coded "REPORT=<column>;<key>" stores its value (whole euros) in the row of the key, every "#"
  // of the code replaced by Suffixe when it is not empty; any other cell does nothing.
  void EnregistrerReport(TCChampDynamique& Cellule, const std::string& Suffixe) const;

private:
  std::string FTable;
};

inline constexpr const char* MessageCleFusionAbsente = "Clé de fusion \"%s\" non trouvé !";

}  // namespace kel
