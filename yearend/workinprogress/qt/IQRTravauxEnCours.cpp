// The work-in-progress method prints as registered prints (see IQRTravauxEnCours.h).
#include "yearend/workinprogress/qt/IQRTravauxEnCours.h"

#include "reports/qt/ImpressionVREQt.h"

namespace kel {

TIQRORI_TEC::TIQRORI_TEC(std::string Modalite, std::string Methode, std::string Titre, TAffichageTEC Affichage)
    : TIntegrationQR("", false), FModalite(std::move(Modalite)), FMethode(std::move(Methode)), FTitre(std::move(Titre)), FAffichage(Affichage) {}

void TIQRORI_TEC::Preparer() { FLignes = EditionMethodeTEC(FModalite, FMethode, FTitre, FAffichage, FEdition); }

// Preparer must run first, since FLignes holds its answer. Without lines FPages stays empty and
// NbPagesEdition gives 0, so the batch gets an empty report, not an error.
void TIQRORI_TEC::Executer() {
  FPages.clear();
  if (!FLignes) return;
  std::unique_ptr<TQuickRep> rapport = CreerEditionTableau(FEdition);
  FPages = PagesQuickRep(*rapport);
}

// Drops the prepared table with the pages, so a later Executer gives nothing until Preparer has
// run again.
void TIQRORI_TEC::Liberer() {
  FPages.clear();
  FLignes = false;
  FEdition = TEditionTableau();
}

// Numero counts from 1: page 1 is FPages[0]. With 0 or a number above NbPagesEdition, at() throws
// std::out_of_range.
std::shared_ptr<const IPageEnregistree> TIQRORI_TEC::PageEdition(int Numero) const { return FPages.at(static_cast<size_t>(Numero - 1)); }

void EnregistrerEditionsTravauxEnCours() {
  EnregistrerClasseIntegrationQR("TIQRORI_TEC_Globale", [] { return std::make_unique<TIQRORI_TEC_Globale>(); });
  EnregistrerClasseIntegrationQR("TIQRORI_TEC_DetReelle", [] { return std::make_unique<TIQRORI_TEC_DetReelle>(); });
  EnregistrerClasseIntegrationQR("TIQRORI_TEC_DetSimplifiee", [] { return std::make_unique<TIQRORI_TEC_DetSimplifiee>(); });
}

}  // namespace kel
