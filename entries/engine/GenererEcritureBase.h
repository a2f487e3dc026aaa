// TGenererEcritureBase: what the direct generator and the synchronised generator do alike, written once over
// the generation interface: the full and the short forms of a new line, the counterpart of an amount (with its
// VAT line), the short forms of a due date, and the header record an InitEcriture or a header change leaves in
// memory. Each generator keeps its own storage (AjouterEnregLigne, AjouterEcheance): these only build and hand
// over. Main thread only, like the generators.
#pragma once

#include <cstdint>
#include <string>

#include "entries/engine/IGenererEcriture.h"

namespace kel {

class TGenererEcritureBase : public IGenererEcriture {
public:
  // A new line built from the values at the end of the entry, stored by AjouterEnregLigne.
  TErreurEcriture AjouterLigne(uint8_t LeJour, const std::string& LePiece, const std::string& LeFacture,
                               const std::string& LeLib, const std::string& LeLet, bool LeLetP1,
                               TDateTime LeRapp, TDateTime LeAnc, Currency LeDebOrg, Currency LeCreOrg,
                               const std::string& CptCode, int32_t LeFolio, int32_t LeValEcr,
                               int32_t LeBqeDossier, int32_t LeBqeTiers, char LeRegl, const std::string& TvaCode,
                               Currency LeQte, const std::string& UnCode, const std::string& LeCptTrf,
                               const std::string& LeGed, double LeTaux, TDateTime LeDateTva,
                               const std::string& LeNote, bool LeLetPartiel, const std::string& LeChampLibre1,
                               const std::string& LeChampLibre2, Currency LeQte2, const std::string& UnCode2,
                               TDateTime LeDateLet, const std::string& LeInfosEic,
                               int32_t OrigineAnaLECode) override;
  // The full form without lettering, reconciliation, folio, banks, transfer account or free fields.
  TErreurEcriture _AjouterLigne(uint8_t LeJour, const std::string& LePiece, const std::string& LeFacture,
                                const std::string& LeLib, Currency LeDebOrg, Currency LeCreOrg,
                                const std::string& CptCode, const std::string& TvaCode, double LeTaux,
                                TDateTime LeDateTva, char LeRegl, Currency LeQte, const std::string& UnCode,
                                const std::string& LeGed, const std::string& LeNote, bool LeLetPartiel,
                                Currency LeQte2, const std::string& UnCode2, const std::string& LeInfosEic) override;
  // The amount on CptCode1, its VAT on CptTVA (none when CptTVA is empty), the sum of both the other way on
  // CptCode2; the first line refused stops the rest.
  TErreurEcriture Contrepartie(uint8_t LeJour, const std::string& LePiece, const std::string& LeFacture,
                               const std::string& LeLib, Currency LeDebOrg, Currency LeCreOrg,
                               const std::string& CptCode1, const std::string& CptCode2, const std::string& CptTVA,
                               const std::string& TVACode, const std::string& LePieceTVA,
                               const std::string& LeFactureTVA, const std::string& LeLibTVA, Currency LeDebOrgTVA,
                               Currency LeCreOrgTVA);
  // A due date without value date or banks, settled "R" unless EchRegl says otherwise.
  void _AjouterEcheance(int32_t NumLgn, TDateTime EchDate, Currency EchMontant);
  void _AjouterEcheance(int32_t NumLgn, TDateTime EchDate, Currency EchMontant, char EchRegl);

protected:
  // The header's values as they were set (the code, status, web code, e-invoicing and import date are the
  // caller's to fill).
  static TEcriture EnteteEcriture(int32_t EcrCode, int32_t EcrAnnee, uint8_t EcrMois, char EcrMon,
                                  const std::string& JnlCode, bool EcrExt, const std::string& EcrRef,
                                  const std::string& EcrGed, int32_t EcrTypFacture, TDateTime IVolta);
};

}  // namespace kel
