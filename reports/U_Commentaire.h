// The comment block of a statement layout: a rich-text document kept in its own file, whose bracketed codes
// are replaced by values when it is loaded, drawn in its rectangle from a given line (flowing over pages)
// or one rich-text page per printed page. The rich text is laid out and drawn by a renderer behind
// IRenduTexteRiche (QTextDocument in reports/qt/), which the rich-text editor of the windows shares.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "data/memtable/MemTable.h"
#include "reports/U_Composants.h"

namespace kel {

class IRenduTexteRiche {
public:
  virtual ~IRenduTexteRiche() = default;
  virtual void Vider() = 0;
  virtual void ChargerRTF(const std::string& RTF) = 0;
  // The face, size and colour of a font over the whole text.
  virtual void AppliquerPolice(const TPoliceCanevas& Police) = 0;
  virtual std::string Texte() const = 0;
  // From the start, each "[" ... "]" (up to the first "]") is replaced by what Remplacement gives for the
  // text between the brackets; the search goes on after the replacement.
  virtual void RemplacerCodes(const std::function<std::string(const std::string&)>& Remplacement) = 0;
  virtual void SupprimerBlancsFinaux() = 0;
  // The page: size and margin in twips.
  virtual void DefinirPage(int32_t LargeurTwips, int32_t HauteurTwips, int32_t MargeTwips) = 0;
  virtual int NbPages() = 0;
  // Page n (from 1) into R.
  virtual void DessinerPage(ICanevas& Canevas, int Page, const TRectVRE& R) = 0;
  // The lines from Debut (from 0) that fit into R; the line where drawing stopped, 0 when it reached the end.
  virtual int DessinerLignes(ICanevas& Canevas, int Debut, const TRectVRE& R) = 0;
};

// Makes a renderer; empty in a program without Qt, whose comment blocks then cannot load.
using TFabriqueTexteRiche = std::function<std::unique_ptr<IRenduTexteRiche>()>;
void DefinirFabriqueTexteRiche(TFabriqueTexteRiche Fabrique);
std::unique_ptr<IRenduTexteRiche> CreerRenduTexteRiche();

// The empty rich-text document a missing comment file is created with.
extern const char* const RTFCommentaireVide;

class TCCommentaire : public TCShape {
public:
  TCCommentaire();
  ~TCCommentaire() override;
  std::string Chemin;
  std::string Fichier;
  TComposantEvnt SurCodeCommentaire;
  TAlignementTexte Alignement = taGauche;
  int LgnDebut = 0;
  bool RetirerDerLgnVierges = true;
  TMemTable* Donnees = nullptr;
  bool PageComplete() const { return FPageComplete; }
  // True: the block covers its band, clear brush, no outline.
  void SetPageComplete(bool Value);

  // Loads the rich-text file (created empty when missing) and replaces its codes; ceErreurCommentaires
  // when the file cannot be read or written, or no renderer exists.
  void ChargerFichierRTF();
  // The value of one comment code; "#VALEUR" for any failure.
  std::string EvaluerCode(const std::string& Code);
  IRenduTexteRiche* Rendu() const { return FRendu.get(); }

  void DessinerForme(ICanevas& Canevas, const TRectVRE& R, TDestinationImpression DestImp) override;
  TTypeEnreg GetTypeEnreg() const override { return teCommentaire; }
  TCorpsVRE Copier() const override;
  void Coller(const TCorpsVRE& Corps) override;

private:
  void MesurerPage();
  bool FPageComplete = false;
  std::unique_ptr<IRenduTexteRiche> FRendu;
};

}  // namespace kel
