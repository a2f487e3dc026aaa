// The partners of the tax-credit detail statements: the commands that the booklet's detail-statement editor
// creates by class name (TRecup2069A, TRecup2069FA, TRecup2069M, TRecup2079A, TRecup2079CICE, TRecup2079FCE,
// TRecup2079CIOP, TRecup2079ART) rewrite the dossier's copy of the statement of the credit form shown by the
// corporate-tax window with the dossier's partners, their shares at 0 for the user to complete. Main thread.
#pragma once

#include <functional>
#include <string>

#include "foundation/KELListes.h"

namespace kel {

// Which credit form the corporate-tax window shows, for the partners' shares.
enum class TEtatAssocie { eaNull, ea2069A, ea2069FA, ea2069M, ea2079A, ea2079CICE, ea2079FCE, ea2079CIOP, ea2079ART, ea2069D };

// The form shown (eaNull: none), set by the corporate-tax window and by the commands below.
TEtatAssocie& CodeEtatRecupIS();

// One partner's line: title; name; address; postcode; town; identifier (the whole SIRET for 2079-A, else the
// SIREN), then ";0" per zero column; a ";" inside a value becomes a blank.
struct TAssocieIS {
  bool Morale = false;
  std::string Titre, RaisonSociale, Prenom, NumeroVoie, NatureVoie, Complement, CodePostal, Bureau, Siret;
};
std::string LigneAssocieIS(const TAssocieIS& Associe, TEtatAssocie Code);

// Rewrites the dossier's copy of the statement of Code for year Annee (the editor's year for 2079-CIOP, 2079-ART
// and 2069-D, else the forms year): its header (the copy's first line, else the template's), then one line
// per partner; EGestion "Le fichier <template> n'existe pas !" without template, the copy left untouched. Nothing
// for eaNull. Avancer receives each partner's text for the wait window.
void RecupererAssociesIS(TEtatAssocie Code, const std::string& AnneeEditeur,
                         const std::function<void(const std::string&)>& Avancer = nullptr);

// The common command: its Executer runs the recovery of CodeEtatRecupIS in a wait window; Param is the
// editor's "year;date".
class TRecupAssocie : public TExecuter {
public:
  void Executer() override;
};

// Registers the eight commands by their class names (once).
void EnregistrerRecuperationsAssociesIS();

}  // namespace kel
