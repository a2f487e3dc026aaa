/*
 * Builds the records behind a new entry line and hands them to the storage methods of the concrete
 * generator; no state is kept at this level. Both line forms meet in AjouterLigne: the short form
 * fills the missing arguments with neutral values, the full form fills a TLigneEcriture and gives
 * it to AjouterEnregLigne. Contrepartie chains two or three short-form lines and returns the first
 * result that is not eeOk. A line takes its order from the number of lines held when it is built,
 * so lines have to be added in the order they are to keep.
 */
#include "entries/engine/GenererEcritureBase.h"

#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"

namespace kel {

// LE_ORDRE is the count of lines already held: with three lines there the new one gets 3, and a
// negative count gives 0. Only the debit and the credit are rounded; the quantities and the rate
// go in as given. The due-date, analytic and BAPs lists start null. Designated initialisers must
// follow the order of declaration, so a field added to TLigneEcriture has to be inserted here at
// its own place.
TErreurEcriture TGenererEcritureBase::AjouterLigne(
    uint8_t LeJour, const std::string& LePiece, const std::string& LeFacture, const std::string& LeLib,
    const std::string& LeLet, bool LeLetP1, TDateTime LeRapp, TDateTime LeAnc, Currency LeDebOrg, Currency LeCreOrg,
    const std::string& CptCode, int32_t LeFolio, int32_t LeValEcr, int32_t LeBqeDossier, int32_t LeBqeTiers,
    char LeRegl, const std::string& TvaCode, Currency LeQte, const std::string& UnCode, const std::string& LeCptTrf,
    const std::string& LeGed, double LeTaux, TDateTime LeDateTva, const std::string& LeNote, bool LeLetPartiel,
    const std::string& LeChampLibre1, const std::string& LeChampLibre2, Currency LeQte2, const std::string& UnCode2,
    TDateTime LeDateLet, const std::string& /*LeInfosEic*/, int32_t OrigineAnaLECode) {
  // A new line (LE_CODE -1), its amounts rounded and its account upper-cased and trimmed, after the last one.
  const TLigneEcriture ligne{.LE_CODE = -1,
                             .LE_JOUR = LeJour,
                             .LE_PIECE = LePiece,
                             .LE_FACTURE = LeFacture,
                             .LE_LIB = LeLib,
                             .LE_LET = LeLet,
                             .LE_LETP1 = LeLetP1,
                             .LE_LET_PARTIEL = LeLetPartiel,
                             .LE_ANC = LeAnc,
                             .LE_RAPP = LeRapp,
                             .LE_DEB_ORG = KELFormater::ArrondiMonnetaire(LeDebOrg),
                             .LE_CRE_ORG = KELFormater::ArrondiMonnetaire(LeCreOrg),
                             .LE_VAL_ECR = LeValEcr,
                             .LE_FOLIO = LeFolio,
                             .LE_BQE_DOSSIER = LeBqeDossier,
                             .LE_BQE_TIERS = LeBqeTiers,
                             .LE_REGL = LeRegl,
                             .LE_ORDRE = GetNbLignes() < 0 ? 0 : GetNbLignes(),
                             .LE_QTE = LeQte,
                             .LE_CPT_TRF = LeCptTrf,
                             .CPT_CODE = UpperCase(Trim(CptCode)),
                             .TVA_CODE = TvaCode,
                             .ListeEcheances = nullptr,
                             .ListeAnalytique = nullptr,
                             .BAPs = nullptr,
                             .LE_GED = LeGed,
                             .LE_DATE_TVA = LeDateTva,
                             .UN_CODE = UnCode,
                             .LE_TAUX = LeTaux,
                             .LE_NOTE = LeNote,
                             .LE_CHAMP_LIBRE1 = LeChampLibre1,
                             .LE_CHAMP_LIBRE2 = LeChampLibre2,
                             .LE_DATE_LET = LeDateLet,
                             .LE_QTE2 = LeQte2,
                             .UN_CODE2 = UnCode2,
                             .LE_INFOS_EIC = {},
                             .Origine_Ana_LE_CODE = OrigineAnaLECode};
  return AjouterEnregLigne(ligne, -1);
}

TErreurEcriture TGenererEcritureBase::_AjouterLigne(uint8_t LeJour, const std::string& LePiece,
                                                    const std::string& LeFacture, const std::string& LeLib,
                                                    Currency LeDebOrg, Currency LeCreOrg, const std::string& CptCode,
                                                    const std::string& TvaCode, double LeTaux, TDateTime LeDateTva,
                                                    char LeRegl, Currency LeQte, const std::string& UnCode,
                                                    const std::string& LeGed, const std::string& LeNote,
                                                    bool LeLetPartiel, Currency LeQte2, const std::string& UnCode2,
                                                    const std::string& LeInfosEic) {
  // The arguments are matched by position alone. After the empty lettering and false come LeRapp
  // and LeAnc, both 0; after the account come the folio, LeValEcr and the two banks, all 0. Those
  // four share one type, so swapping them would still compile.
  return AjouterLigne(LeJour, LePiece, LeFacture, LeLib, "", false, 0, 0, LeDebOrg, LeCreOrg, CptCode, 0, 0, 0, 0,
                      LeRegl, TvaCode, LeQte, UnCode, "", LeGed, LeTaux, LeDateTva, LeNote, LeLetPartiel, "", "",
                      LeQte2, UnCode2, 0, LeInfosEic, -1);
}

// With a debit of 100 and a VAT debit of 20, CptCode1 gets 100 in debit, CptTVA 20 in debit and
// CptCode2 120 in credit. The VAT code goes on the first line only.
TErreurEcriture TGenererEcritureBase::Contrepartie(uint8_t LeJour, const std::string& LePiece,
                                                   const std::string& LeFacture, const std::string& LeLib,
                                                   Currency LeDebOrg, Currency LeCreOrg, const std::string& CptCode1,
                                                   const std::string& CptCode2, const std::string& CptTVA,
                                                   const std::string& TVACode, const std::string& LePieceTVA,
                                                   const std::string& LeFactureTVA, const std::string& LeLibTVA,
                                                   Currency LeDebOrgTVA, Currency LeCreOrgTVA) {
  TErreurEcriture resultat = _AjouterLigne(LeJour, LePiece, LeFacture, LeLib, LeDebOrg, LeCreOrg, CptCode1, TVACode,
                                           1.0, 0, 'R', Currency(), "", "", "", false, Currency(), "", "");
  // A refusal returns at once and does not take back the lines already added; what becomes of them
  // is left to the caller.
  if (resultat != eeOk) return resultat;
  if (!CptTVA.empty()) {
    resultat = _AjouterLigne(LeJour, LePieceTVA, LeFactureTVA, LeLibTVA, LeDebOrgTVA, LeCreOrgTVA, CptTVA, "", 1.0, 0,
                             'R', Currency(), "", "", "", false, Currency(), "", "");
    if (resultat != eeOk) return resultat;
  }
  // Debit and credit change places here, which balances the entry. The VAT amounts are summed in
  // even when no VAT line was written, so a caller passing an empty CptTVA has to pass zero VAT
  // amounts too.
  return _AjouterLigne(LeJour, LePiece, LeFacture, LeLib, LeCreOrg + LeCreOrgTVA, LeDebOrg + LeDebOrgTVA, CptCode2,
                       "", 1.0, 0, 'R', Currency(), "", "", "", false, Currency(), "", "");
}

void TGenererEcritureBase::_AjouterEcheance(int32_t NumLgn, TDateTime EchDate, Currency EchMontant) {
  _AjouterEcheance(NumLgn, EchDate, EchMontant, 'R');
}

void TGenererEcritureBase::_AjouterEcheance(int32_t NumLgn, TDateTime EchDate, Currency EchMontant, char EchRegl) {
  // NumLgn goes on as given; no range check is made here.
  AjouterEcheance(NumLgn, EchDate, EchMontant, 0, 0, 0, EchRegl, false);
}

// The parameters are not in the order of the fields (the journal comes before EcrExt), so the
// field names do the pairing. The year is narrowed from 32 to 16 bits, and the cast is needed
// because brace initialisation refuses an implicit narrowing.
TEcriture TGenererEcritureBase::EnteteEcriture(int32_t EcrCode, int32_t EcrAnnee, uint8_t EcrMois, char EcrMon,
                                               const std::string& JnlCode, bool EcrExt, const std::string& EcrRef,
                                               const std::string& EcrGed, int32_t EcrTypFacture, TDateTime IVolta) {
  return TEcriture{.ECR_CODE = EcrCode,
                   .ECR_ANNEE = static_cast<uint16_t>(EcrAnnee),
                   .ECR_MOIS = EcrMois,
                   .ECR_MON = EcrMon,
                   .ECR_EXT = EcrExt,
                   .ECR_REF = EcrRef,
                   .JNL_CODE = JnlCode,
                   .ECR_GED = EcrGed,
                   .ECR_IVOLTA = IVolta,
                   .ECR_TYPE_FACT = EcrTypFacture};
}

}  // namespace kel
