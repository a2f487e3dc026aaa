// The balance statement 2572 of the corporate-tax window and its recap: the keys of IS_BDX the pages merge
// (created for their fields, then written from the computation, the tax office and the tax credits), the pages
// previewed for completion, the amounts their formulas carry ("REPORT=") stored back into IS_BDX inside one write
// block that ends with the preview, the checks after it, then the firm's instalment rows of the next exercise
// refreshed. Qt 6 Widgets, main thread.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/relations/TBlocEcriture.h"
#include "yearend/corporatetax/tax/CalculIS.h"

namespace kel {

class TCChampDynamique;
class TFormPrev;
class TModificationFDP;
class TPrevisualisation;

class TApercuReleve2572IS {
public:
  TApercuReleve2572IS();
  ~TApercuReleve2572IS();
  TApercuReleve2572IS(const TApercuReleve2572IS&) = delete;
  TApercuReleve2572IS& operator=(const TApercuReleve2572IS&) = delete;

  TPrevisualisation& Previsualisation2572() { return *FPrevisualisation; }
  TModificationFDP& ModificationFDP2572() { return *FModificationFDP; }

  // "Relevé solde IS 2572": after the user's OK, the statement of this year computed and previewed; false when
  // cancelled or refused (its message shown).
  bool Calculer(const TDonneesIS& Donnees, const TResultatIS& Resultat, TBaremeCalculIS Bareme);
  // "Récapitulatif 2572": the recap page with the last statement's keys.
  void Recapitulatif();

  // A computed field coded "REPORT=<key>" (or "REPORT=<column>;<key>") stores its value under the key when it
  // changed, the key created when missing.
  static void ReporterCalcul(TCChampDynamique& Champ);

private:
  void Previsualiser(const std::vector<std::string>& Pages, const std::string& Titre, int32_t Annee);
  std::unique_ptr<TPrevisualisation> FPrevisualisation;
  std::unique_ptr<TModificationFDP> FModificationFDP;
  std::optional<TBlocEcriture> FBloc;
  int32_t FAnnee = 0;
};

}  // namespace kel
