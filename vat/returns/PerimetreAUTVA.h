// The companies of a VAT group (single taxable person) and the perimeter declaration 3310-P-AU: the members
// listed from the commons into TMP_PERIMETRE_AU (the head, the dossier open, first), marked new when the stored
// declaration does not hold them, the first-exercise and leaving marks; the pages of the declaration (15 lines
// of each list on the first page, 20 on each further one); its boxes stored in RAU_CERFA_TVA of the head's
// dossier in one store transaction (a failure leaves the former declaration). The same list, filtered, gives the
// members whose 3310-M-AU returns make up the group's return.
//
// Texts reach SQL as literals. Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kel {

class TKELDataBase;

struct TMembrePerimetreAU {
  int32_t Code = 0;
  std::string Cabinet, Dossier, RS, Siren, Nic;
  bool Sortie = false;
  bool PremierExo = false;
  std::string Rof, Cee, Naf, EdiLib, EdiCode;
  bool NouveauMembre = false;
  std::string Regime;
  int32_t Millesime = 0;
};

// A page of the declaration: its layout file, the entry of the preview's list and its name.
struct TPagePerimetreAU {
  std::string Fichier;
  std::string Entree;  // Fichier;DB_D_COMPTA;RAU_CERFA_TVA
  std::string Nom;
};

class TPerimetreAUTVA {
public:
  // Layout year of the declaration, and the year it declares.
  static constexpr int32_t Millesime = 2026;
  static constexpr int32_t AnneeDeclaree = 2027;

  // Group-return mode: only the members of the group's return are of interest.
  bool GenerationDeclarationAssujettiUnique = false;
  int32_t AnneeDeclaration = 0;

  // The stored members, then the members of the commons into TMP_PERIMETRE_AU (made anew).
  void Charger();
  // The rows of TMP_PERIMETRE_AU in their order.
  std::vector<TMembrePerimetreAU> Membres() const;
  // A member that the group's return of that year takes in.
  static bool MembreDeclaration(const TMembrePerimetreAU& Membre, int32_t Annee);
  // The dossiers without NAF code, as "code : name".
  const std::vector<std::string>& ListeDossiersErreurNAF() const { return FErreursNAF; }
  // The stored declaration has member rows (the preview and EDI buttons are enabled then).
  bool DeclarationStockee() const { return FDeclarationStockee; }

  // The first-exercise mark of one member (by its CODE) / of every member.
  static void BasculerPremierExo(int32_t Code);
  static void MarquerPremierExo(bool Valeur);

  // "Génération..." refused: the NAF warning, empty when it may go on.
  std::string ControleGeneration() const;
  // The pages of the declaration: a new one (generation) or the stored one.
  static std::vector<TPagePerimetreAU> PagesDeclaration(bool Generation);
  // The boxes of the pages and the members' values into RAU_CERFA_TVA; then no member is new any more.
  static void GenererDeclaration(const std::vector<TPagePerimetreAU>& Pages);
  // A repeatable box of the pages at a page (from 1): every "#" becomes "°" and the page on three digits.
  static std::string IndicerCodeRepetable(const std::string& Code, int32_t Page);

private:
  std::vector<std::string> FErreursNAF;
  bool FDeclarationStockee = false;
};

// The accounting base of a member of the group's return, connected under Alias through the guarded opening of
// a dossier; null for the open dossier, whose own base serves. A refused opening raises EGestion "Erreur de
// connexion à la base <path> !". The caller checks beforehand that the base exists.
std::unique_ptr<TKELDataBase> OuvrirBaseMembreAU(const TMembrePerimetreAU& Membre, const std::string& Alias);

}  // namespace kel
