// Ledger prints without selection window as registered editions, made by class name for the editions list:
// "TIQRGLquantites" ("Compta\Edition des Grands-livres des quantités": the quantity ledger over the current
// exercise's accounts), "TIQREditionCollectif" ("Compta\Liste des collectifs": every category, detailed) and
// "TIQRJournalTRF" ("Révision\Journal des transferts": the default criteria) and "TIQREditionTiers" ("Compta\Liste
// des tiers": the customers over their default range, every level and settlement mode).
// Preparer runs the print's preparation without any message; Executer records the report's pages (none when the
// preparation found nothing). Main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "accounting/ledgers/EditionTiers.h"
#include "accounting/ledgers/GrandLivreQuantites.h"
#include "accounting/ledgers/JournalTransferts.h"
#include "accounting/ledgers/ListeCollectifs.h"
#include "accounting/ledgers/qt/IQREditionPreparee.h"

namespace kel {

// An edition over an edition object of its own, made at the first preparation.
template <class TEdition>
class TIQREditionSansFenetre : public TIQREditionPreparee {
public:
  using TIQREditionPreparee::TIQREditionPreparee;
  TQuickRep* Rapport() const override { return FEdition ? &FEdition->QuickRep() : nullptr; }

protected:
  void Oublier() override { FEdition.reset(); }
  TEdition& Edition() {
    if (!FEdition) FEdition = std::make_unique<TEdition>();
    return *FEdition;
  }

private:
  std::unique_ptr<TEdition> FEdition;
};

class TIQRGLquantites : public TIQREditionSansFenetre<TEditionGLQuantite> {
public:
  static constexpr const char* NomClasse = "TIQRGLquantites";
  static constexpr const char* LibelleEdition = "Compta\\Edition des Grands-livres des quantités";
  explicit TIQRGLquantites(std::string Lib = LibelleEdition, bool IntegrerListe = false) : TIQREditionSansFenetre(std::move(Lib), IntegrerListe) {}
  std::string ClassName() const override { return NomClasse; }
  void Preparer() override;
};

class TIQREditionCollectif : public TIQREditionSansFenetre<TEditionListeCollectif> {
public:
  static constexpr const char* NomClasse = "TIQREditionCollectif";
  static constexpr const char* LibelleEdition = "Compta\\Liste des collectifs";
  explicit TIQREditionCollectif(std::string Lib = LibelleEdition, bool IntegrerListe = false) : TIQREditionSansFenetre(std::move(Lib), IntegrerListe) {}
  std::string ClassName() const override { return NomClasse; }
  void Preparer() override;
};

class TIQRJournalTRF : public TIQREditionSansFenetre<TEditionJnlTrf> {
public:
  static constexpr const char* NomClasse = "TIQRJournalTRF";
  static constexpr const char* LibelleEdition = "Révision\\Journal des transferts";
  explicit TIQRJournalTRF(std::string Lib = LibelleEdition, bool IntegrerListe = false) : TIQREditionSansFenetre(std::move(Lib), IntegrerListe) {}
  std::string ClassName() const override { return NomClasse; }
  void Preparer() override;
};

class TIQREditionTiers : public TIQREditionSansFenetre<TEditionTiers> {
public:
  static constexpr const char* NomClasse = "TIQREditionTiers";
  static constexpr const char* LibelleEdition = "Compta\\Liste des tiers";
  explicit TIQREditionTiers(std::string Lib = LibelleEdition, bool IntegrerListe = false) : TIQREditionSansFenetre(std::move(Lib), IntegrerListe) {}
  std::string ClassName() const override { return NomClasse; }
  void Preparer() override;
};

// Registers the four by their class names.
void EnregistrerEditionsListes();

}  // namespace kel
