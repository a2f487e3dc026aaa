// The pollution-tax declaration's cell store and tariffs: the dossier's cells TGAP_CERFA (DB_D_REVISION, one row
// per cell code, a code being a prefix such as "2024D" or "2025A" followed by the cell name), the firm's yearly
// tariff rows PARAM_TARIF_TGAP_AUTRE and PARAM_TARIF_TGAP_DND (DB_C_REVISION), and what the assistant does to the
// store before the form pages are computed: a new year's tariffs, the cells of a page, the tariff cells, the
// carry-over of last year's quantities (with the 2025 regrouping of the non-hazardous waste lines), the previous
// declaration's figures in the advance and the filing date.
//
// Guarantees: a cell is only ever written when its row exists, except by PreparerCellules which appends the
// missing rows; typed tariffs are never overwritten by a new year's copy. Codes reach SQL quoted. Main thread, a
// dossier open.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

// What the payment EDI window receives for the advance or the declaration of a year.
struct TDonneesEDITGAP {
  std::string DateDeb, DateFin, TypGen, DateGen;
  int32_t MilEtat = 0;
  Currency APayer;
};

class TCellulesTGAP {
public:
  // The prefix of the operation in progress ("2024D", "2025A"): "%s" of a cell format stands for it.
  std::string PrefixeMil;

  static std::string Prefixe(int32_t Annee, bool Acompte);

  // The tariff rows of year Millesime in both tables, copied column by column from the newest earlier year; with
  // no earlier year, rows holding only the year. A row of that year already there (the tariff window inserts it
  // before calling) keeps its entered values and gets the earlier year's only where it has none.
  static void AjouterNouveauBaremes(int32_t Millesime);

  // A row for every cell of a page, from the codes of its fields: the part up to the first ";" dropped, "#"
  // replaced by Prefixe; then the row of Prefixe + "_DATE_GENERATION". Codes already stored are left alone.
  static void PreparerCellulesPage(const std::vector<std::string>& CodesChamps, const std::string& Prefixe);

  // One column ("TGAP_VALEUR" or "TGAP_TEXTE") of the existing cell Format ("%s" being PrefixeMil); a missing
  // row is left alone. A value column takes the amount of the text (0 when unreadable).
  void EcrireCellule(const std::string& FormatCellule, const std::string& Colonne, const std::string& Valeur) const;

  // The tariff cells of PrefixeMil from the tariff row of Annee (of Annee + 1, into the "N1" cells, when
  // Suivante); nothing when either table has no row for that year.
  void EcrireTarifsCellules(int32_t Annee, bool Suivante) const;

  // The previous declaration's quantities into the declaration of Annee, when the previous declaration has its
  // first laundry quantity and the user agrees; the 2025 declaration also takes the lines regrouped in 2025.
  static void ReprendreQuantites(int32_t Annee);

  // The previous declaration's per-family totals and excess into the advance of Annee (only the cells that
  // exist), and at the declaration, the advance's amount into the declaration of the same year.
  static void ReprendreChiffresAcompte(int32_t Annee);
  static void ReprendreAcompteDeclaration(int32_t Annee);

  // The payment EDI's fields: from the activity start date when it falls in the year (else 01/01), to 31/12 or, the
  // activity stopped, the exercise end when it falls in the year; the amount payable and the date of generation of
  // the advance or declaration cells.
  static TDonneesEDITGAP DonneesEDI(int32_t Annee, bool Acompte, TDateTime DateActivite, bool ActiviteArretee, TDateTime FinExercice);
  // The payment EDI button's state for the year (the choice, whether it was generated, the activity stopped).
  static bool EDIPossible(int32_t Annee, bool Acompte, bool Generee, bool ActiviteArretee);

  // The filing date of the declaration of Annee, by the regime and activity of the open dossier ("31/05/2025").
  static std::string DateDepotDeclaration(int32_t Annee);
  static std::string DateDepotDeclaration(int32_t Annee, const std::string& Regime, bool ActiviteArretee);

  // The cells of one generation: the year and the date of generation (the advance's 31/10 of the year, the
  // declaration's filing date) into the cells of the prefix.
  static void MarquerGeneration(int32_t Annee, bool Acompte);
  // The advance or declaration of that year has been generated.
  static bool Generee(int32_t Annee, bool Acompte);

  // A cell exists; its value (0 when the row or its value is missing).
  static bool CelluleExiste(const std::string& Code);
  static Currency ValeurCellule(const std::string& Code);
  static std::string TexteCellule(const std::string& Code);

  // The field codes of a form page (its index when it has one, else the layout itself); the report engine's error
  // when the page cannot be read.
  static std::vector<std::string> CodesPage(const std::string& FichierPage);
  // The pages of a declaration in the order they are prepared: 1, 2, 8, 3 to 7, and from 2024 9 to 13 (numbers of
  // "2020TGAP<n>.VRE").
  static std::vector<int> PagesDeclaration(int32_t Annee);
  // A generation without window, the pages read from the folder DossierPages: for an advance, its page's cells,
  // the year and date, the previous declaration's figures; for a declaration, the tariff rows of the year and the
  // next one made when missing, the pages' cells, the year and filing date, the quantities carried over (asked),
  // the tariff cells of both years, the advance's amount. A page the engine cannot read stops it with its error.
  static void Generer(int32_t Annee, bool Acompte, const std::string& DossierPages);

  // The quantity lines of every section, in the order of the carry-over ("DND_SM", {1, 2, 3, 4, 5, 7, 8, 9}).
  struct TLignesSection {
    const char* Section;
    std::vector<int> Lignes;
  };
  static const std::vector<TLignesSection>& LignesQuantites();
};

}  // namespace kel
