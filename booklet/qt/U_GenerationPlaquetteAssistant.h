// The dossier's summary for the AI accounting assistant printed: the statements of the dossier's reference
// chart laid over their layouts into one PDF (the firm, the mission and the grouping codes printed empty, the
// detail statements anonymised), turned into text when asked, then the notes file. The rules without Qt
// (statements, periods, first line, notes) are booklet/engine/U_GenerationPlaquetteIA.h.
//
// Guarantees: the amount formatter and the PDF printer's file name ("defaut.pdf" of the user's temporary
// folder) are set back when a generation ends, also on a failure, which passes on; a statement of the lists
// missing from the booklet tables stops the generation before anything is printed. Main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "booklet/engine/U_GenerationPlaquetteIA.h"

namespace kel {

class TCustomPrevisualisation;
class TFormPrev;
class TCChampDynamique;
class TGenerationES;
class TGenerationED;

class TGenerationPlaquetteIA {
public:
  TGenerationPlaquetteIA(const std::string& CheminFichierPlaquette, TTypeFichier TypeFichierPlaquette,
                         const std::string& CheminFichierNotes);
  ~TGenerationPlaquetteIA();
  TGenerationPlaquetteIA(const TGenerationPlaquetteIA&) = delete;
  TGenerationPlaquetteIA& operator=(const TGenerationPlaquetteIA&) = delete;

  const std::string& FichierPDF() const { return FFichierPDF; }
  const std::string& FichierNotes() const { return FFichierNotes; }
  TCustomPrevisualisation& Previsualisation() { return *FPrevisualisation; }
  TGenerationES& GenerationES() { return *FGenerationES; }
  // Per listed statement: its code for a detail statement, empty otherwise.
  const std::vector<std::string>& ListeCodesEtats() const { return FListeCodesEtats; }

  // The booklet file, then the notes file.
  void GenererPlaquetteIA();
  void GenererNotes();

private:
  void PrevisualisationSurAvantImprimerEtat(TFormPrev& Moniteur);
  void PrevisualisationSurEvaluerDynas(TFormPrev& Moniteur, TCChampDynamique& Champ);
  void PrevisualisationSurApresChargement(TFormPrev& Moniteur);
  void PrevisualisationSurApresChargementEtat(TFormPrev& Moniteur);
  void Generer();

  std::unique_ptr<TCustomPrevisualisation> FPrevisualisation;
  std::unique_ptr<TGenerationES> FGenerationES;
  std::unique_ptr<TGenerationED> FGenerationED;
  TTypeFichier FTypeFichier;
  std::string FFichierPDF, FFichierNotes;
  std::vector<std::string> FListeCodesEtats;
};

}  // namespace kel
