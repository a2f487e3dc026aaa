// The report-edition forms of the asset lists (assets/editions/ListeImmosNPCI.h): by chart number, by number or
// date of entry, by structure, by grouping and by section. The asset-list window loads and filters their table
// and sets their options before previewing or printing them. Main thread only.
#pragma once

#include <memory>

#include "assets/editions/ListeImmosNPCI.h"
#include "assets/editions/qt/IQREditionDotations.h"
#include "reports/ui/U_FicheBDDEdition.h"

namespace kel {

class TFormListeImmobilisations : public TFicheBDDEdition {
  Q_OBJECT
public:
  TFormListeImmobilisations(TFamilleListeImmos Famille, QWidget* Parent = nullptr);
  ~TFormListeImmobilisations() override;

  // What the window chose; read when the list prints.
  TOptionsListeImmos Options;
  TListeImmobilisations& Liste() { return *FListe; }
  TQuickRep& Rapport() { return FListe->QuickRep(); }
  void RafraichirKbm() { FListe->RafraichirKbm(); }
  // The function code of the kind of list ("ILIM" for the assets, none for the acquisitions), for the outputs.
  void AppliquerOptions();

private:
  std::unique_ptr<TListeImmobilisations> FListe;
};

class TFormListeImmobilisationNPCI : public TFormListeImmobilisations {
public:
  explicit TFormListeImmobilisationNPCI(QWidget* Parent = nullptr)
      : TFormListeImmobilisations(TFamilleListeImmos::flCompte, Parent) {}
};
// By number, or by date of entry with that family.
class TFormListeImmobilisationIM_NUM : public TFormListeImmobilisations {
public:
  explicit TFormListeImmobilisationIM_NUM(TFamilleListeImmos Famille = TFamilleListeImmos::flNumero, QWidget* Parent = nullptr)
      : TFormListeImmobilisations(Famille, Parent) {}
};
class TFormListeImmobilisationIM_STRUCT : public TFormListeImmobilisations {
public:
  explicit TFormListeImmobilisationIM_STRUCT(QWidget* Parent = nullptr)
      : TFormListeImmobilisations(TFamilleListeImmos::flStructure, Parent) {}
};
class TFormListeImmobilisation_Code_Reg : public TFormListeImmobilisations {
public:
  explicit TFormListeImmobilisation_Code_Reg(QWidget* Parent = nullptr)
      : TFormListeImmobilisations(TFamilleListeImmos::flRegroupement, Parent) {}
};
class TFormListeImmobilisation_Code_Sec : public TFormListeImmobilisations {
public:
  explicit TFormListeImmobilisation_Code_Sec(QWidget* Parent = nullptr)
      : TFormListeImmobilisations(TFamilleListeImmos::flSection, Parent) {}
};
// The form of a list family.
std::unique_ptr<TFormListeImmobilisations> CreerFormListeImmos(TFamilleListeImmos Famille);

// The asset lists as registered editions, prepared without the choice window, with the selection that window
// gives while hidden: every range whole, forecast assets left out, every origin but 9, dates from 01/01/1900 to
// the revision date for the assets; for the acquisitions, from the exercise's start to the revision date (the
// exercise's end without one). An empty dossier prepares nothing and says nothing.
class TIQRListeImmos : public TIQREditionImmoNommee {
public:
  TIQRListeImmos(std::string Classe, TFamilleListeImmos Famille, bool Acquisitions)
      : TIQREditionImmoNommee(std::move(Classe)), FFamille(Famille), FAcquisitions(Acquisitions) {}
  ~TIQRListeImmos() override;
  void Preparer() override;
  void Liberer() override;
  TQuickRep& QuickRep() override;

private:
  TFamilleListeImmos FFamille;
  bool FAcquisitions;
  std::unique_ptr<TFormListeImmobilisations> FForm;
  TSelectionListeImmos FSelection;
};

// Registers the twelve classes by name; done when the program starts with the other asset editions.
void EnregistrerListesImmosNPCI();

}  // namespace kel
