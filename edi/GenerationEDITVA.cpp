/*
 * Builds the EDIFACT file of a VAT return: GenererFichierEDITVA writes the interchange head, then
 * an INFENT message for the return and, where asked, one for the refund request. A message is a
 * head, a T-IDENTIF identification section and the zones of a form, which EcrireDeclarationTVA
 * drives from the PARAMETRE_TDFC rows. Zone values come from the return lines (ListeReg) and from
 * fields calculated with the formulas of the layout pages (ListeCalcul). GenerationRbtTVA,
 * Generation3310MAU, GenerationTIC and NomDB select the form and the base, so they must be set
 * before those methods run. Faulty data is collected as messages while writing goes on, but a
 * dossier that is not found throws.
 */
#include "edi/GenerationEDITVA.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <set>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DossiersSQL.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "edi/ControlesEDI.h"
#include "edi/OutilsGenerationEDI.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/Utf8.h"
#include "foundation/KELChaine.h"
#include "foundation/KELCles.h"
#include "foundation/KELFichier.h"
#include "foundation/KELListes.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "reports/U_ChampsValeur.h"
#include "reports/U_ChargerVRE.h"
#include "vat/common/LignesCerfaTVA.h"
#include "vat/common/OutilsTVA.h"
#include "vat/returns/PerimetreAUTVA.h"

namespace kel {

namespace {

// Text and boolean values placed in the queries below go through this one Jet-syntax writer, in
// line with the Jet wildcard "*" that their LIKE conditions use.
const KELValSQL& Litteraux() { return KELValSQLJet::Instance(); }

// Regimes of the normal (CA3) return.
bool RegimeNormal(const std::string& Code) {
  // A regime listed here leads DeterminerFormulaireTVA to the 3310 forms and opens the 3310A annex
  // checks of ControlerCasesDeclaration. A code left out of the list falls through to the
  // simplified forms, with 3517BCA12A as the last resort.
  return ReferenceDansListe(Code, "EM;ET;RM;RT;AET;EO;ES;RS;AM;NI;RFA;RFB");
}

// Return lines allowed to be negative under every regime: EcrireDeclarationTVA joins this text to
// its admitted list, so a negative amount on one of them raises no message. It has to stay a ";"
// separated list, since it is concatenated with the other references.
const char* const ZonesTIC =
    "TICFE_N_MTR;TICFE_N1_MTR;TICFE_N2_MTR;TICFE_N3_MTR;TICFE_N4_MTR;TICFE_TDR;TICGN_N_MTR;TICGN_N1_MTR;TICGN_N2_MTR;"
    "TICGN_N3_MTR;TICGN_N4_MTR;TICC_N_MTR;TICC_N1_MTR;TICC_N2_MTR;TICC_N3_MTR;TICC_N4_MTR;TICGN_TDR;TICC_TDR;"
    "TICFE_TOT1S;TICFE_TOT1T;TICFE_TOT2S;TICFE_TOT2T;TICFE_N4_MJR;TICFE_N3_MJR;TICFE_N2_MJR;TICFE_N1_MJR;TICFE_N_MJR;"
    "TICGN_N4_MJR;TICGN_N3_MJR;TICGN_N2_MJR;TICGN_N1_MJR;TICGN_N_MJR;TICC_N4_MJR;TICC_N3_MJR;TICC_N2_MJR;TICC_N1_MJR;"
    "TICC_N_MJR;TICGN_MTDR;TICFE_MTDR;TICC_MTDR";

// A natural person's name is the two fields joined by a space, so when both are empty the result
// is one space and not an empty text. The callers therefore trim it before testing whether a name
// is present.
std::string NomDeclarant(const TDossierEDI& d) {
  return d.Morale ? Trim(d.RS) : Trim(d.RS) + " " + Trim(d.Prenom);
}

// "mm/yyyy" read as its first day; 0 when it is none.
TDateTime PremierDuMois(const std::string& MoisAnnee) {
  // "03/2026" becomes 01/03/2026. The 0 given for unreadable text is tested for the 3514 date,
  // whereas the declared month is decoded directly by the methods below, so it must be valid
  // before a generation starts.
  TDateTime d = 0;
  return TryStrToDate("01/" + Trim(MoisAnnee), d) ? d : 0;
}

// Gives the last day of the month holding the date and drops any time of day: 15/02/2024 gives
// 29/02/2024. EcrireIdentificationDeclarant uses it as the end of an instalment's period.
TDateTime DernierDuMois(TDateTime Date) {
  int a = 0, m = 0, j = 0;
  DecodeDate(Date, a, m, j);
  return EncodeDate(a, m, DaysInAMonth(a, m));
}

// The rank counts from 0: in "CCI;TBX", rank 0 is "CCI", rank 1 is "TBX" and rank 2 is empty. A
// missing element and an empty one give the same result, so callers can read the parameter of a
// PT_PARAM that holds a tag alone.
std::string Element(const std::string& Liste, size_t Rang) {
  size_t debut = 0;
  for (size_t i = 0; i < Rang; ++i) {
    const size_t p = Liste.find(';', debut);
    if (p == std::string::npos) return std::string();
    debut = p + 1;
  }
  const size_t fin = Liste.find(';', debut);
  return Liste.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut);
}

// The dot is turned into a comma before parsing, so "12.5" and "12,5" are both accepted. Blank
// text is not a number here, unlike in EnMontant, where it counts as zero.
bool EstNombre(const std::string& Texte) {
  Currency c;
  return !Trim(Texte).empty() && TryStrToCurr(StringReplace(Trim(Texte), ".", ",", rfReplaceAll), c);
}

// Blank text is settled here as zero and does not reach the converter, so an empty column and a
// "0" give the same amount in the sums and comparisons of the checks.
Currency EnMontant(const std::string& Texte) {
  if (Trim(Texte).empty()) return Currency();
  return KELChaine::ConvertirChaineEnCurr(Trim(Texte));
}

// The excise annex's zones whose value is a day number.
bool ZoneDateTIC(const std::string& Zone) {
  // Three shapes pass: AAA, AA1 to AA9, and one of seven two-letter heads followed by 1 to 5. BH3
  // is a date zone, BH6 is not. For the zones accepted here EcrireDeclarationTVA reads the value
  // as a day number instead of parsing it as a date text.
  if (Zone == "AAA") return true;
  if (Zone.size() != 3) return false;
  const std::string tete = Zone.substr(0, 2);
  const char c = Zone[2];
  if (tete == "AA") return c >= '1' && c <= '9';
  return ReferenceDansListe(tete, "AT;BH;CK;CL;DB;DC;EQ") && c >= '1' && c <= '5';
}

// CodeListeEDI puts a table name straight into a FROM clause, where a quoted text literal cannot
// stand. Hence the limit to ASCII letters, digits and "_"; an empty name is refused too.
bool EstIdentifiantSQL(const std::string& Nom) {
  if (Nom.empty()) return false;
  for (char c : Nom)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

// Searching backwards from position 0 can match at the start alone, which makes this a prefix test
// that does not scan the rest of the text. It is case-sensitive, so layout pages must carry the
// form code in the same case.
bool DebutePar(const std::string& Texte, const char* Debut) { return Texte.rfind(Debut, 0) == 0; }

}  // namespace

// The clock is held as a function, Now() by default. The time in the file name and the message
// references read it, while the exchange date and time written in the segments come from the
// window's fields.
TGenerationEDITVA::TGenerationEDITVA() : Horloge([] { return Now(); }) {}

TGenerationEDITVA::~TGenerationEDITVA() {
  // EcrireMembresAssujettiUnique closes the member's base on its own way out; this covers a base
  // still open when the generation object goes away.
  if (FBaseMembre) FBaseMembre->Close();
}

// Segments of a message must go through here, because the closing UNT states their number. The
// interchange and group segments (UNA, UNB, UNG, UNE, UNZ) are written directly to the file and so
// stay out of the count.
void TGenerationEDITVA::EcrireSegment(TFichierEDI& Fichier, int32_t& NbSegments, const std::string& Segment) {
  Fichier.Ecrire(Segment);
  ++NbSegments;
}

// ---- Messages, zone header, payment reference ----------------------------------------------------------------------

void TGenerationEDITVA::AjouterMessageEDI(const std::string& CodeTDFC, const std::string& CodeZone, TTypeMessageEDI Type,
                                          const std::string& Libelle2, const std::string& Libelle1,
                                          const std::string& Valeur) {
  // The helper receives the current CerfaGen, so a message is attached to the form that
  // EcrireDeclarationTVA selected last. It returns the entry it added, which allows the zone code
  // and second label to be filled in here.
  TMessageErreur& m =
      AjouterMessageGenerationEDI(ListeErreursEDI, ErreurFichier, Type, CerfaGen, CerfaLib, CodeZone, Libelle1, Valeur);
  m.CodeTDFC = CodeTDFC;
  m.LibelleErreur2 = Libelle2;
  // An automatic sending also keeps the first label in ErreursAuto, whatever the type of the
  // message.
  if (EnvoieAuto) ErreursAuto.push_back(Libelle1);
}

void TGenerationEDITVA::AjouterMessageCourt(const std::string& Valeur, const std::string& Libelle1,
                                            TTypeMessageEDI Type) {
  AjouterMessageEDI(std::string(), std::string(), Type, std::string(), Libelle1, Valeur);
}

void TGenerationEDITVA::EcrireEnteteZone(TFichierEDI& Fichier, int32_t& NumeroSequence, int32_t& NbSegments,
                                         const std::string& CodeFormulaire, const std::string& CodeZone,
                                         const std::string& Balise, const std::string& Reference) {
  // In a perimeter declaration a leading digit of the zone code is removed first, so that the two
  // letters sent in the IND segment and the third character, read below as the occurrence, are in
  // their places: "2BA" becomes "BA".
  std::string z = CodeZone;
  if (PerimetreAssujettiUnique && !z.empty() && z[0] >= '0' && z[0] <= '9') z.erase(0, 1);
  // The number is raised before it is written, so a message whose sequence starts at 0 has its
  // first zone numbered 1. The caller keeps the counter from one form to the next inside the same
  // message.
  ++NumeroSequence;
  EcrireSegment(Fichier, NbSegments, SegmentSEQ(NumeroSequence));
  int32_t occurrence = 0;
  if (PerimetreAssujettiUnique && Reference.find("°") != std::string::npos) {
    // Characters, not bytes: the page number follows a "°" at the start of the reference.
    int32_t a = 0, b = 0;
    const size_t longueur = utf8::Longueur(Reference);
    TryStrToInt(utf8::Milieu(Reference, 1, 3), a);
    TryStrToInt(longueur >= 2 ? utf8::Milieu(Reference, longueur - 2, 2) : Reference, b);
    occurrence = a > 2 ? 20 * a - 40 + b : b;
  } else if (z.size() > 2) {
    // The third character of a zone code is its occurrence in this scale: "1" gives 1, "9" gives
    // 9, "A" gives 10 and "Z" gives 35. Another character gives 0, as does a code of two
    // characters.
    static const std::string rangs = "123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const size_t p = rangs.find(z[2]);
    occurrence = p == std::string::npos ? 0 : static_cast<int32_t>(p) + 1;
  }
  // While the members' 3310MAU forms are written, each zone carries the member's number, which
  // tells apart the same zone repeated for several members. Elsewhere the counter is 0.
  const int32_t compteur = Generation3310MAU && IncrementerCptFormulaire3310MAU ? CptFormulaire3310MAU : 0;
  int32_t annee = 21;
  if (CodeFormulaire != "T-IDENTIF") {
    // Outside T-IDENTIF the form year is AnneeGen, except for a CA12 or CA12A return of December
    // after 2024, which takes the following year: 12/2025 gives 2026, while 12/2024 stays 2024.
    const TTypeTVA famille = TypeTVARegime(RegimeTVA);
    annee = AnneeGen;
    if ((famille == TTypeTVA::ttvaCA12 || famille == TTypeTVA::ttvaCA12A) && AnneeGen > 2024 && MoisGen == 12) ++annee;
  }
  EcrireSegment(Fichier, NbSegments, SegmentIND(annee, compteur, occurrence, "", CodeFormulaire, z.substr(0, 2), Balise));
}

std::string TGenerationEDITVA::ReferencePaiement() {
  // The result is the fiscal reference, the due month and the form, joined by "-". With no
  // reference typed, a 3310CA3 of 12/2025 gives "TVA1-012026-3310CA3", since the normal regime is
  // due one month after the declared month.
  std::string reference = Trim(EditRefFiscale);
  if (reference.empty()) reference = "TVA1";
  const TDateTime declare = PremierDuMois(MaskEditDeclaration);
  std::string formulaire;
  TDateTime date = declare;
  int a = 0, m = 0, j = 0;
  DecodeDate(declare, a, m, j);
  // The instalment cases must come first: an instalment of the ST regime would otherwise match the
  // annual ST case further down and be labelled 3517SCA12. Its month is the one typed for the
  // 3514, not one derived from the declared month.
  if (RegimeTVA == "ST" && AcompteTVA) {
    formulaire = "3514";
    date = PremierDuMois(MaskEditDate3514);
  } else if (RegimeTVA == "AST" && AcompteTVA) {
    formulaire = "3525BIS";
    date = IncMonth(declare, 2);
  } else if (EditCodeRegime == "ADT" || EditCodeRegime == "AST") {
    formulaire = "3517BCA12A";
    date = IncMonth(declare, 5);
  } else if (EditCodeRegime == "ST") {
    formulaire = "3517SCA12";
    // An annual return of December is due five months later, one of another month three months
    // later: 12/2025 gives 05/2026 and 06/2025 gives 09/2025.
    date = IncMonth(declare, m == 12 ? 5 : 3);
  } else {
    formulaire = GroupeTVA ? "3310CA3G" : "3310CA3";
    date = IncMonth(declare, 1);
  }
  DecodeDate(date, a, m, j);
  return reference + "-" + Format("%.2d%d", m, a) + "-" + formulaire;
}

// ---- Identification and payment zones ---------------------------------------------------------------------------------

void TGenerationEDITVA::IBANBanque(int32_t Code, std::string& Iban, std::string& Bic, std::string& Libelle,
                                   std::string& Titulaire) const {
  // The outputs are emptied before the query, so an unknown bank leaves four empty texts and
  // nothing of the account read before. ControlerIBAN then reports the missing IBAN and SWIFT
  // code.
  Iban.clear();
  Bic.clear();
  Libelle.clear();
  Titulaire.clear();
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_C_COMMUN", Format("SELECT * FROM BANQUE WHERE BQE_CODE = %d", Code));
  if (q->Eof()) return;
  Libelle = q->FieldByName("BQE_LIB").AsString();
  Titulaire = q->FieldByName("BQE_TITULAIRE").AsString();
  Bic = q->FieldByName("BQE_SWIFT").AsString();
  Iban = Trim(q->FieldByName("BQE_IBAN").AsString());
  // Without a stored IBAN, one is computed from the bank, branch and account numbers, after their
  // key has itself been computed.
  if (Iban.empty()) {
    const std::string etab = q->FieldByName("BQE_ETAB").AsString(), guichet = q->FieldByName("BQE_GUICHET").AsString(),
                      compte = q->FieldByName("BQE_CPT").AsString();
    try {
      Iban = CalculerIBAN(etab, guichet, compte, CalculerCleRIB(etab, guichet, compte));
    } catch (const std::exception&) {
      // An account that no key can be computed for is reported by the length check below.
      Iban.clear();
    }
  }
  // An IBAN kept in groups loses its spaces and dots here, because ControlerIBAN counts characters
  // and expects exactly 27 for a code starting with FR.
  Iban = StringReplace(StringReplace(Iban, " ", "", rfReplaceAll), ".", "", rfReplaceAll);
}

void TGenerationEDITVA::ControlerIBAN(const std::string& Iban, const std::string& Bic, const std::string& Libelle) {
  // These tests look at presence, prefix and length, not at the IBAN's check digits. They are
  // independent, so one account can raise several messages: an empty SWIFT code gives both the
  // "missing" and the "8 or 11 characters" message. The callers run them after writing the
  // segment, so a message does not keep the account out of the file.
  if (Iban.size() < 15 || Iban.size() > 34) {
    AjouterMessageEDI("", "Banque", tmErreur, "",
                      Format("Le code IBAN de la banque \"%s\" est incorrect ou ne fait pas 15 à 34 caractères.", Libelle),
                      Iban);
  }
  if (Iban.rfind("FR", 0) == 0 && Iban.size() != 27) {
    AjouterMessageEDI("", "Banque", tmErreur, "",
                      Format("Le code IBAN de la banque \"%s\" est incorrect, il ne fait pas 27 caractères.", Libelle), Iban);
  }
  if (Trim(Bic).empty())
    AjouterMessageEDI("", "Banque", tmErreur, "", Format("Le code SWIFT de la banque \"%s\" n'est pas renseigné.", Libelle), Bic);
  if (Bic.size() != 8 && Bic.size() != 11) {
    AjouterMessageEDI("", "Banque", tmErreur, "",
                      Format("Le code SWIFT de la banque \"%s\" est incorrect ou ne fait pas 8 ou 11 caractères.", Libelle),
                      Bic);
  }
}

void TGenerationEDITVA::EcrireIdentificationDeclarant(TFichierEDI& Fichier, int32_t& NumeroSequence, int32_t& NbSegments) {
  if (SurTexteAttente) SurTexteAttente("Génération de l'identification de la déclaration...");
  const TDossierEDI d = LireDossierEDI();
  // A dossier that cannot be read ends the generation by an exception, since no declarant can be
  // named. Incomplete data below merely adds messages, so the user gets the full list of gaps in
  // one pass.
  if (!d.Trouve)
    throw EGestion(Format("Dossier \"%s\" non trouvé !", NomRepertoireDossier(CodeCabinetEnCours(), CodeDossierEnCours())));
  const std::string nom = NomDeclarant(d);
  // A declaration made for the single taxable person (a perimeter, or Assujetti 3) is identified
  // by SirenAU, another return by the dossier's own SIREN. EcrireEnteteMessageTVA makes the same
  // choice for its DT segment, and the two must agree.
  const std::string siren = PerimetreAssujettiUnique || Assujetti == 3 ? d.SirenAU : d.Siren;
  const std::string ident = "T-IDENTIF";
  EcrireEnteteZone(Fichier, NumeroSequence, NbSegments, ident, "AA", "NAD", "");
  EcrireSegment(Fichier, NbSegments,
                SegmentNAD("ZZZ", siren, "100", "107", "", nom, d.Profession, "", "", "", d.NumVoie + " " + d.NatVoie,
                           d.Cplt, d.Hameau, d.Bureau, d.Postal, d.Pays == "FR" ? std::string() : d.Pays));
  if (!Generation3310MAU) {
    auto message = [&](const std::string& Texte) { AjouterMessageEDI("", "Dossier", tmErreur, "", Texte, ""); };
    if (Trim(d.NumVoie + d.NatVoie + d.Cplt + d.Hameau).empty())
      message("L'adresse de la société déclarant n'est pas renseignée.");
    // The length is tested first, so an incomplete number gets one message and is not also
    // reported as having a wrong key. A perimeter declaration is checked on the nine-digit SIREN
    // alone; the others are checked on the full SIRET, SIREN and NIC together.
    if (siren.size() <= 8) {
      message("Le numéro de SIREN de la société déclarante est incomplet.");
    } else if (!PerimetreAssujettiUnique) {
      if (!ControlerSIRET(d.Siren + d.Nic)) message("Le numéro de SIRET de la société déclarante est incorrect.");
    } else if (!ControlerSIREN(siren)) {
      message("Le numéro de SIREN de la société déclarante est incorrect.");
    }
    if (Trim(nom).empty()) message("La raison sociale de la société déclarante n'est pas renseignée.");
    if (Trim(d.Postal).empty()) message("Le code postal de la société déclarante n'est pas renseigné.");
    if (Trim(d.Bureau).empty()) message("Le bureau distributeur de la société déclarante n'est pas renseigné.");
    if (Trim(d.Profession).empty()) message("la zone activité du dossier (onglet divers) n'est pas renseignée !");
  }
  if (!PerimetreAssujettiUnique && d.Arret && Assujetti != 3 && !Generation3310MAU) {
    EcrireEnteteZone(Fichier, NumeroSequence, NbSegments, ident, "BB", "DTM", "");
    EcrireSegment(Fichier, NbSegments, SegmentDTM("", "SSAAMMJJ", FinExercice()));
  }
  if (GroupeTVA && !Generation3310MAU) {
    EcrireEnteteZone(Fichier, NumeroSequence, NbSegments, ident, "BC", "CCI", "");
    EcrireSegment(Fichier, NbSegments, SegmentCCI("TBX"));
    EcrireSegment(Fichier, NbSegments, SegmentCAV("X", "TBX"));
  }
  if (!Trim(EditRefFiscale).empty()) {
    EcrireEnteteZone(Fichier, NumeroSequence, NbSegments, ident, "KD", "RFF", "");
    EcrireSegment(Fichier, NbSegments, SegmentRFF("ZZZ", EditRefFiscale));
  }
  // The period.
  const TDateTime declare = PremierDuMois(MaskEditDeclaration);
  int a = 0, m = 0, j = 0;
  DecodeDate(declare, a, m, j);
  const bool acompteSimplifie = RegimeTVA == "ST" && AcompteTVA;
  TDateTime debut = 0, fin = 0;
  // A perimeter declaration covers the whole calendar year typed in EditAnneePerimetre, whatever
  // the declared month; the field must hold a number.
  if (PerimetreAssujettiUnique) {
    const int32_t annee = StrToInt(Trim(EditAnneePerimetre));
    debut = EncodeDate(annee, 1, 1);
    fin = EncodeDate(annee, 12, 31);
  } else if (AcompteTVA && !(acompteSimplifie && !GenerationRbtTVA)) {
    // This case serves instalments, except an ST instalment without refund request, which has its
    // own dates below. The period ends with the declared month and starts two months before it:
    // 06/2025 gives 01/04/2025 to 30/06/2025.
    fin = DernierDuMois(declare);
    int32_t l = 2;
    // The refund request of an ST instalment covers a longer span: 11/2025 goes back four months,
    // to 01/07/2025, and another month goes back six, so 07/2025 starts on 01/01/2025.
    if (acompteSimplifie && GenerationRbtTVA) l = m == 11 ? 4 : 6;
    debut = IncMonth(declare, -l);
    // The period may not begin before the exercise: with an exercise opened on 15/05/2025, the
    // instalment of 06/2025 starts on that day and not on 01/04/2025.
    if (DebutExercice() > debut) debut = DebutExercice();
    if (acompteSimplifie && GenerationRbtTVA) {
      // When the declared month lies beyond the end of the exercise and that end falls inside the
      // span, the period is cut to start on the following day. An exercise ended on 31/03/2025
      // with 07/2025 declared gives 01/04/2025 to 31/07/2025.
      if (fin > FinExercice() + 1 && FinExercice() > debut) {
        debut = FinExercice() + 1;
      } else if (FinExercice() - DebutExercice() > 366 && FinExercice() > fin && debut != DebutExercice()) {
        int ad = 0, md = 0, jd = 0;
        DecodeDate(debut, ad, md, jd);
        debut = EncodeDate(ad + 1, 1, 1);
      }
    }
  } else if (acompteSimplifie) {
    // An ST instalment takes the attachment period held in the window. Both fields must contain
    // dates by now: PeriodeRattachement leaves its results at 0 when no period holds the month.
    debut = StrToDate(Trim(MaskEditDateDebRattachement));
    fin = StrToDate(Trim(MaskEditDateFinRattachement));
  } else {
    // Other returns get the period of their regime. For a CA3 return outside a group, a dossier
    // with Arret set ends its period on the last day of the exercise, the date already written in
    // zone BB.
    CalculerPeriodeTVA(declare, debut, fin);
    if (TypeTVARegime(RegimeTVA) == TTypeTVA::ttvaCA3 && !GroupeTVA && d.Arret) fin = FinExercice();
  }
  EcrireEnteteZone(Fichier, NumeroSequence, NbSegments, ident, "CA", "DTM", "");
  EcrireSegment(Fichier, NbSegments, SegmentDTM("", "SSAAMMJJ", debut));
  EcrireEnteteZone(Fichier, NumeroSequence, NbSegments, ident, "CB", "DTM", "");
  EcrireSegment(Fichier, NbSegments, SegmentDTM("", "SSAAMMJJ", fin));
  // The field is parsed and not tested for emptiness, so a blank date leaves zone KE out instead
  // of stopping the generation.
  TDateTime redressement = 0;
  if (!PerimetreAssujettiUnique && Assujetti != 3 && !Generation3310MAU &&
      TryStrToDate(Trim(MaskEditDateRedressement), redressement)) {
    EcrireEnteteZone(Fichier, NumeroSequence, NbSegments, ident, "KE", "DTM", "");
    EcrireSegment(Fichier, NbSegments, SegmentDTM("", "SSAAMMJJ", redressement));
  }
  // The 3514 date is sent as year and month alone: 12/2025 gives "202512" with the SSAAMM format.
  // It concerns the ST instalment itself, so its refund request does not carry the zone.
  const TDateTime echeance = PremierDuMois(MaskEditDate3514);
  if (acompteSimplifie && echeance != 0 && !GenerationRbtTVA && !Generation3310MAU) {
    int ae = 0, me = 0, je = 0;
    DecodeDate(echeance, ae, me, je);
    EcrireEnteteZone(Fichier, NumeroSequence, NbSegments, ident, "KF", "DTM", "");
    EcrireSegment(Fichier, NbSegments, SegmentDTM("", Format("%.4d%.2d", ae, me), "SSAAMM"));
  }
  // The payment section: a first amount of zero leaves out every account.
  if (GenerationRbtTVA || Generation3310MAU || GenerationTIC || EditMonnaieRestantDu == Currency()) return;
  // Each account keeps the zones of its rank (the third is GC, HC, KC even when the second takes no part).
  struct TCompte {
    int32_t Banque;
    Currency Montant;
    int Rang;
  };
  std::vector<TCompte> comptes;
  if (EditIntBqe1 != 0 && EditMonnaieRestantDu != Currency()) comptes.push_back({EditIntBqe1, EditMonnaieRestantDu, 0});
  if (CheckBox2ndCpte && EditIntBqe2 != 0 && EditMonnaiePrel2 != Currency()) comptes.push_back({EditIntBqe2, EditMonnaiePrel2, 1});
  if (CheckBox3emeCpte && EditIntBqe3 != 0 && EditMonnaiePrel3 != Currency()) comptes.push_back({EditIntBqe3, EditMonnaiePrel3, 2});
  static const char* const zonesFII[] = {"GA", "GB", "GC"};
  static const char* const zonesMOA[] = {"HA", "HB", "HC"};
  static const char* const zonesRFF[] = {"KA", "KB", "KC"};
  // The accounts are walked three times because the zones go by kind: bank details first, then
  // amounts, then references. With the first and third accounts in use the order is GA, GC, HA,
  // HC, KA, KC.
  for (const TCompte& c : comptes) {
    std::string iban, bic, libelle, titulaire;
    IBANBanque(c.Banque, iban, bic, libelle, titulaire);
    EcrireEnteteZone(Fichier, NumeroSequence, NbSegments, ident, zonesFII[c.Rang], "FII", "");
    EcrireSegment(Fichier, NbSegments, SegmentFII("OR", iban, "", "", bic));
    ControlerIBAN(iban, bic, libelle);
  }
  for (const TCompte& c : comptes) {
    EcrireEnteteZone(Fichier, NumeroSequence, NbSegments, ident, zonesMOA[c.Rang], "MOA", "");
    EcrireSegment(Fichier, NbSegments, SegmentMOA(c.Montant.Arrondir(0)));
  }
  for (const TCompte& c : comptes) {
    EcrireEnteteZone(Fichier, NumeroSequence, NbSegments, ident, zonesRFF[c.Rang], "RFF", "");
    EcrireSegment(Fichier, NbSegments, SegmentRFF(ReferencePaiement()));
  }
}

// ---- Return zones --------------------------------------------------------------------------------------------------------

std::string TGenerationEDITVA::FamilleFormulaireTVA(const std::string& Code) {
  // The first prefix that matches wins, so 3310CA3G has to stand before 3310CA3: otherwise a group
  // page would be taken for an ordinary one. Both 3517DDRS and 3517DDRB give "3517DDR", the code
  // their zones are sent under. An unknown code gives an empty text.
  static const char* const familles[] = {"3310CA3G", "3310CA3", "3310A", "3517SCA12", "3517BCA12A", "3519", "3525BIS",
                                         "3514",     "3517DDRS", "3517DDRB", "3310PAU", "3310MAU", "3310TIC"};
  for (const char* f : familles) {
    if (Code.rfind(f, 0) != 0) continue;
    const std::string famille = f;
    return famille == "3517DDRS" || famille == "3517DDRB" ? std::string("3517DDR") : famille;
  }
  return std::string();
}

std::string TGenerationEDITVA::DeterminerFormulaireTVA() const {
  if (RegimeNormal(EditCodeRegime)) {
    if (GroupeTVA) return "3310CA3G";
    if (PerimetreAssujettiUnique) return "3310PAU";
    if (Assujetti == 3) return "3310CA3";
    // "3310" names no single form: it stands for a 3310CA3 with its 3310A annex, and
    // EcrireDeclarationTVA expands it into those two. The checks compare against both "3310" and
    // "3310CA3" for this reason.
    return AnnexeTVA ? "3310" : "3310CA3";
  }
  if (EditCodeRegime == "ST") return AcompteTVA ? "3514" : "3517SCA12";
  if (EditCodeRegime == "AST" || EditCodeRegime == "ADT") return AcompteTVA ? "3525BIS" : "3517BCA12A";
  return "3517BCA12A";
}

// The first line with exactly this reference is returned, or null. The pointer leads into
// ListeReg, so it must not be kept across ChargerLignesRetour, which empties that list.
const TLigneRetourTVA* TGenerationEDITVA::Ligne(const std::string& Reference) const {
  for (const TLigneRetourTVA& l : ListeReg)
    if (l.Reference == Reference) return &l;
  return nullptr;
}

std::string TGenerationEDITVA::ValeurZoneTVA(const std::string& Nature, const std::string& Reference) const {
  // Without a reference, the nature is the code of a calculated field. With one, it names the
  // column of the return line: a text, "HT", or the VAT column for anything else. What is not
  // found gives "0" for an amount and an empty text for a text, and the tests for unfilled zones
  // rely on that difference.
  if (Reference.empty()) {
    const auto it = ListeCalcul.find(Nature);
    return it == ListeCalcul.end() ? std::string("0") : it->second;
  }
  const std::string nature = StringReplace(Nature, "REPORT=", "", rfReplaceAll);
  const bool texte = nature == "TEXTE" || (PerimetreAssujettiUnique && nature == "RCT_TEXTE");
  const TLigneRetourTVA* l = Ligne(Reference);
  if (l == nullptr) return texte ? std::string() : std::string("0");
  if (texte) return l->Texte;
  return nature == "HT" ? l->HT : l->TVA;
}

std::string TGenerationEDITVA::ValeurCaseTVA(const std::string& Case) const {
  // The box code is cut at its first ";": "HT;B5" reads the HT column of line B5, while "TVA16",
  // which has no separator, is looked up among the calculated fields.
  const size_t p = Case.find(';');
  if (p == std::string::npos) return ValeurZoneTVA(Case, std::string());
  return ValeurZoneTVA(Case.substr(0, p), Case.substr(p + 1));
}

// A box given as a bare line reference reads the line's VAT column; a code with a letter prefix and ";" is
// read as it stands; any other code is a calculated field.
bool TGenerationEDITVA::NonNul(const std::string& Case) const { return ValeurCaseTVA(Case) != "0"; }

Currency TGenerationEDITVA::Montant(const std::string& Case, bool VideEnZero) const {
  const std::string v = ValeurCaseTVA(Case);
  if (Trim(v).empty() && VideEnZero) return Currency();
  return EnMontant(v);
}

// EcrireDeclarationTVA drops a zone whose value is zero unless this method asks to keep it. The
// rules are given by form family: mostly, a zero total is still sent when the lines or fields
// around it are filled, and a form or reference without a rule here is left out.
bool TGenerationEDITVA::ZoneNulleAEcrire(const std::string& Reference, const std::string& Nature,
                                         const std::string& Famille) const {
  auto ligne = [&](const char* Ref) { return NonNul(std::string("TVA;") + Ref); };
  auto champ = [&](const char* Code) { return NonNul(Code); };
  auto une = [&](std::initializer_list<const char*> Refs) {
    for (const char* r : Refs)
      if (ligne(r)) return true;
    return false;
  };
  const std::string n = StringReplace(Nature, "REPORT=", "", rfReplaceAll);
  if (Famille == "3310CA3") {
    if (!Reference.empty()) return false;
    // With TVA25 at 500 and TVA27 at zero, TVA27 is still written. TVA28 and TVATD below follow
    // the opposite case, where TVA25 is zero while TVA16 or TVA24 is filled.
    if (n == "TVA27") return champ("TVA25") || ligne("26");
    if (n == "TVA28" || n == "TVATD") return !champ("TVA25") && (champ("TVA16") || champ("TVA24"));
    if (n == "TVA32") return (!champ("TVA25") && (champ("TVA16") || champ("TVA24"))) || une({"29", "30", "31"});
    return false;
  }
  if (Famille == "3517SCA12") {
    if (Reference == "57") return champ("TVA16") || une({"11", "12", "15"}) || champ("TVA22");
    if (Reference == "70B" || Reference == "70C") return !ligne(Reference.c_str()) && une({"70AH", "70AI", "70AJ"});
    // One filled line keeps the whole group: if 70D2 alone holds an amount, the zeros of 70D,
    // 70D1, 70D3, 70D4 and 70D5 are sent as well. The 60D lines of 3517BCA12A and the 119B lines
    // of 3310A follow the same rule.
    if (ReferenceDansListe(Reference, "70D;70D1;70D2;70D3;70D4;70D5"))
      return une({"70D", "70D1", "70D2", "70D3", "70D4", "70D5"});
    if (!Reference.empty()) return false;
    if (n == "TVA28") return !champ("TVA29") && une({"19", "27"});
    if (n == "TVA33") return champ("TVA28") || ligne("32") || champ("TVA29");
    if (n == "TVA34") return champ("TVA28") || ligne("32") || champ("TVA30") || ligne("31");
    if (n == "TVA35") return champ("TVA29") || champ("TVA30") || ligne("31") || champ("TVA28") || ligne("32");
    if (n == "TVA55")
      return une({"36", "37", "38", "39", "40", "41", "42", "43", "44", "45", "46", "47", "48", "4A", "4B", "4CB2", "4C",
                  "4CC", "4CD", "4CE", "4D", "CF", "4E"});
    return false;
  }
  if (Famille == "3517BCA12A") {
    if (Reference == "60B" || Reference == "60C") return !ligne(Reference.c_str()) && une({"60F1", "60F2", "60F3"});
    if (ReferenceDansListe(Reference, "60D;60D4;60D5;60D6;60D7;60D8"))
      return une({"60D", "60D4", "60D5", "60D6", "60D7", "60D8"});
    if (!Reference.empty()) return false;
    if (n == "TVA23") return !champ("TVA24") && (champ("TVA15") || champ("TVA22"));
    // TVA28 and TVA29 hold each other back: a zero in one is sent while the other is zero too,
    // provided that one of the fields or lines listed is filled. When one of them holds an amount,
    // the zero of the other is omitted.
    if (n == "TVA28") return !champ("TVA29") && (champ("TVA23") || ligne("27") || champ("TVA24") || ligne("25"));
    if (n == "TVA29") return !champ("TVA28") && (champ("TVA23") || ligne("27") || champ("TVA26") || ligne("25"));
    if (n == "TVA30") return champ("TVA24") || champ("TVA25") || champ("TVA26");
    if (n == "TVA38") return champ("TVA36") || ligne("37");
    return false;
  }
  if (Famille == "3525BIS") return Reference.empty() && n == "TVA04" && une({"02", "03"});
  if (Famille == "3514") {
    // An instalment with no amount is sent as an explicit zero when a suspension or an express
    // mention is ticked. Without such a tick Controler3514 reports the lack of amounts instead.
    return Reference == "3514_MONTANT" && !une({"3514_MONTANT", "CREDIT", "5", "10"}) &&
           (ValeurZoneTVA("TEXTE", "COCHE_SUSPENSION") == "X" || ValeurZoneTVA("TEXTE", "COCHE_EXP") == "X");
  }
  if (Famille == "3310A") {
    if (Reference == "117" || Reference == "118") return !ligne(Reference.c_str()) && une({"116A1", "116A2", "116A3"});
    if (ReferenceDansListe(Reference, "119B;119B1;119B2;119B3;119B4;119B5"))
      return une({"119B", "119B1", "119B2", "119B3", "119B4", "119B5"});
    return false;
  }
  if (Famille == "3310TIC") {
    // P_Y_MTR kept when P_Y_MTD and P_Y_MTP are both not zero; P_Y_MJD, P_Y_MJP and P_Y_MJR when P_Y_EXE has a text.
    const size_t fin = Reference.rfind('_');
    if (fin == std::string::npos) return false;
    const std::string base = Reference.substr(0, fin + 1), suffixe = Reference.substr(fin + 1);
    if (Reference.rfind("TIC", 0) != 0) return false;
    if (suffixe == "MTR") return NonNul("TVA;" + base + "MTD") && NonNul("TVA;" + base + "MTP");
    if (suffixe == "MJD" || suffixe == "MJP" || suffixe == "MJR") {
      const std::string exe = ValeurZoneTVA("TEXTE", base + "EXE");
      return !exe.empty() && exe != "0";
    }
    return false;
  }
  return false;
}

void TGenerationEDITVA::AnneeMoisDeclares(int& Annee, int& Mois) const {
  int jour = 0;
  DecodeDate(PremierDuMois(MaskEditDeclaration), Annee, Mois, jour);
}

void TGenerationEDITVA::ChargerLignesRetour() {
  // The lines are read from the base named by NomDB, the dossier's or a member's, so NomDB has to
  // be set before this call. The list is emptied first: nothing of the preceding form or member
  // may remain in it.
  ListeReg.clear();
  int a = 0, m = 0;
  AnneeMoisDeclares(a, m);
  std::unique_ptr<TKELQuery> q;
  // The perimeter table holds texts alone, so both amount columns stay empty. EcrireDeclarationTVA
  // respects this and does not fill them with "0" for a perimeter declaration.
  if (PerimetreAssujettiUnique) {
    q = KELBdd::CreerRequete(NomDB, "SELECT RCT_CODE, RCT_TEXTE FROM RAU_CERFA_TVA ORDER BY RCT_CODE");
    for (; !q->Eof(); q->Next())
      ListeReg.push_back({q->FieldByName("RCT_CODE").AsString(), q->FieldByName("RCT_TEXTE").AsString(), "", ""});
    return;
  }
  // A member's lines are selected with CT_ASSUJETTI 1 in the member's own base, whatever value the
  // head's return has. Instalment and group flags come from the current generation in both cases.
  q = KELBdd::CreerRequete(
      NomDB, Format("SELECT LCT_REF, LCT_TEXTE, LCT_HT, LCT_TVA FROM CERFA_TVA INNER JOIN LIGNE_CERFA_TVA ON "
                    "CERFA_TVA.CT_CODE = LIGNE_CERFA_TVA.CT_CODE WHERE ((CT_ANNEE = %d) AND (CT_MOIS = %d) AND "
                    "(CT_ACOMPTE = %s) AND (CT_GROUPE = %s) AND (CT_ASSUJETTI = %d)) ORDER BY LCT_REF",
                    a, m, Litteraux().Booleen(AcompteTVA), Litteraux().Booleen(GroupeTVA), Generation3310MAU ? 1 : Assujetti));
  // A null column becomes an empty text and not "0". The difference matters for the fields carried
  // to a line, which fill an empty column but leave a stored zero alone.
  auto montant = [&](const char* Champ) {
    const TField& f = q->FieldByName(Champ);
    return f.IsNull() ? std::string() : CurrToStr(Currency::DepuisDouble(f.AsFloat()));
  };
  for (; !q->Eof(); q->Next())
    ListeReg.push_back({q->FieldByName("LCT_REF").AsString(), q->FieldByName("LCT_TEXTE").AsString(), montant("LCT_HT"),
                        montant("LCT_TVA")});
}

// ---- Calculated fields of the layout pages ---------------------------------------------------------------------------

void TGenerationEDITVA::ChargerChampsCalculesTVA(const std::vector<std::string>& Formulaires) {
  FFormules.clear();
  FEnCours.clear();
  // The formulas come from the layout folder of the form year, found whatever its case. If the
  // folder is missing, no formula is loaded and the zones rest on the return lines and on the
  // fields already in ListeCalcul.
  const std::string repertoire =
      KELFichier::TrouverSansCasse(ParametrageCommun().RepEtat + "/" + std::to_string(MillesimeLiasseTVAEncours));
  std::error_code ec;
  if (repertoire.empty() || !std::filesystem::is_directory(repertoire, ec)) return;
  std::vector<std::string> noms;
  for (const auto& e : std::filesystem::directory_iterator(repertoire, ec))
    if (e.is_regular_file(ec)) noms.push_back(e.path().filename().string());
  // A directory is listed in no defined order, and the first page giving a field code keeps it.
  // Sorting the names makes the choice the same on every run when two pages define the same code.
  std::sort(noms.begin(), noms.end());
  for (const std::string& formulaire : Formulaires)
    for (const std::string& nom : noms) {
      if (nom.size() <= 4 || LowerCase(nom.substr(nom.size() - 4)) != ".vre" || !DebutePar(nom, formulaire.c_str())) continue;
      const std::string page = nom.substr(0, nom.size() - 4);
      // The prefix "3310CA3" also matches the group and BIS pages, so pages that do not belong to
      // this return are put aside: CA3G without a group, and the perimeter page in every case.
      // Assujetti 2 reads the 3310CA3BIS pages in place of 3310CA31, 3310CA32 and 3310CA33.
      if ((DebutePar(page, "3310CA3G") && !GroupeTVA) || DebutePar(page, "3310PAU") ||
          (DebutePar(page, "3310CA3BIS") && Assujetti != 2) ||
          ((DebutePar(page, "3310CA31") || DebutePar(page, "3310CA32") || DebutePar(page, "3310CA33")) && Assujetti == 2))
        continue;
      ChargerPageFormulaireTVA((std::filesystem::path(repertoire) / nom).string(), page);
    }
}

void TGenerationEDITVA::ChargerPageFormulaireTVA(const std::string& Fichier, const std::string& Page) {
  TFeuilleLue lue(Fichier);
  // The page's title carries its form version: "... (VERSION=nn ...".
  const std::string titre = lue.Entete.NomEtat();
  const size_t parenthese = titre.find('(');
  if (parenthese != std::string::npos && titre.compare(parenthese + 1, 8, "VERSION=") == 0) {
    // The eight characters of "VERSION=" follow the parenthesis, so the number starts nine
    // characters after it: "(VERSION=26" gives "26". Anything but two characters readable as a
    // number is ignored, and the first page read for a family fixes its version.
    const std::string version = titre.substr(parenthese + 9, 2);
    int32_t n = 0;
    if (version.size() == 2 && TryStrToInt(version, n)) ListeVersionCerfas.emplace(FamilleFormulaireTVA(Page), version);
  }
  for (int i = 1; i <= lue.composants.NbComposants(); ++i) {
    const auto* calcul = dynamic_cast<const TCCalcul*>(lue.composants.LComposant(i));
    // The dynamic kind derives from the calculated one and would pass the first cast, so it needs
    // its own exclusion.
    if (calcul == nullptr || dynamic_cast<const TCCalculDyna*>(calcul) != nullptr) continue;
    const std::string code = calcul->Code();
    // A value already present in ListeCalcul takes precedence over the page's formula. That is why
    // the fields of one form must be removed before the next form is loaded, as
    // EcrireDeclarationTVA does.
    if (code.empty() || ListeCalcul.count(code) != 0) continue;
    FFormules.emplace(code, calcul->Regle());
  }
}

std::string TGenerationEDITVA::EvaluerChampCalcule(const std::string& Code) {
  // An operand "HT;line" or "TVA;line" is an amount of a line of the return, another one a computed field.
  auto operande = [this](const std::string& Nom) -> double {
    // A formula may use another calculated field, in which case the evaluation calls itself, with
    // FEnCours holding the fields in progress. A return line that does not exist counts as zero,
    // so a formula still gives a result on a partly filled return.
    const size_t pv = Nom.find(';');
    std::string texte;
    if (pv == std::string::npos) {
      texte = EvaluerChampCalcule(Nom);
    } else {
      const TLigneRetourTVA* l = Ligne(Nom.substr(pv + 1));
      if (l == nullptr) return 0;
      texte = Nom.substr(0, pv) == "HT" ? l->HT : l->TVA;
    }
    return EnMontant(texte).EnDouble();
  };
  return CalculerChampEDI(Code, ListeCalcul, FFormules, FEnCours, operande,
                          [](double Valeur) { return CurrToStr(Currency::DepuisDouble(Valeur)); });
}

std::string TGenerationEDITVA::CodeListeEDI(const std::string& Valeur, const std::string& Liste) const {
  // The label is looked up in upper case in the table of the list, for example EDI_TBX for list
  // TBX. The upper-case value itself is returned when the list name is not a plain name, the table
  // is missing or the label is unknown.
  const std::string majuscules = UpperCase(Valeur);
  const std::string table = "EDI_" + Liste;
  // The list name comes from the zone table: only a plain table name is looked up.
  if (!EstIdentifiantSQL(Liste) || !KELBdd::ExisteTable("DB_C_PLAQVR", table)) return majuscules;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_PLAQVR", Format("SELECT EDI_CODE FROM %s WHERE EDI_LIB = %s", table, Litteraux().Texte(majuscules)));
  return q->Eof() ? majuscules : q->FieldByName("EDI_CODE").AsString();
}

std::string TGenerationEDITVA::ComposerZoneComposee(const std::string& Etat, const std::string& Zone, bool& Incomplete,
                                                    bool& EstNAD) {
  // A text, party or bank zone is spread over several rows, one for each component. They are
  // gathered as "code=value;" pairs, a form read by the segment writers and by
  // ListerComposantsZone, so a change of separator concerns all of them.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_PLAQVR",
      Format("SELECT REG_CODE, PT_NATURE, PT_ETAT_TDFC, PT_PARAM, PT_CODE_TDFC, PT_CONTROLE FROM PARAMETRE_TDFC WHERE "
             "((PT_ETAT_TDFC LIKE %s) AND (PT_MILLESIME = %d) AND (PT_CODE_TDFC = %s)) ORDER BY PT_ETAT_TDFC, "
             "PT_CODE_TDFC, REG_CODE, PT_NATURE",
             Litteraux().Texte(EchapperChaineLikeJet(Etat) + "*"), MillesimeLiasseTVAEncours, Litteraux().Texte(Zone)));
  std::string r;
  bool obligatoireVide = false, autreRempli = false, principalExiste = false, principalVide = false;
  EstNAD = false;
  for (; !q->Eof(); q->Next()) {
    const std::string param = q->FieldByName("PT_PARAM").AsString();
    const std::string balise = Element(param, 0);
    if (balise == "NAD") EstNAD = true;
    std::string code = Element(param, 1);
    // A free-text row may omit its component code: 4440, the text element of an FTX segment, is
    // then assumed. Rows without a tag are treated the same way.
    if (code.empty() && (balise == "FTX" || balise.empty())) code = "4440";
    const std::string valeur = ValeurZoneTVA(q->FieldByName("PT_NATURE").AsString(), q->FieldByName("REG_CODE").AsString());
    r += code + "=" + valeur + ";";
    const std::string controle = q->FieldByName("PT_CONTROLE").AsString();
    const bool vide = Trim(valeur).empty();
    if (controle == "O" && vide) obligatoireVide = true;
    if (controle == "M") {
      principalExiste = true;
      principalVide = vide;
    } else if (!vide) {
      autreRempli = true;
    }
  }
  const bool principalRempli = !principalExiste || !principalVide;
  // "O" marks a required component and "M" the main one. A zone is incomplete when a required part
  // is missing although the main one is filled, or when another part is filled without the main
  // one. A party with a town but no name is incomplete; a party with nothing filled is not,
  // provided it has a main row.
  Incomplete = (obligatoireVide && principalRempli) || (autreRempli && !principalRempli);
  return r;
}

void TGenerationEDITVA::ListerComposantsZone(const std::string& CodeZone, const std::string& Composee) {
  static const struct {
    const char* Code;
    const char* Libelle;
  } noms[] = {{"3039", "Identifiant "},   {"3036T", "Suite 2 RS "},  {"3036B", "Suite 1 RS "}, {"3036", "Raison sociale "},
              {"3042T", "Hameau "},       {"3042B", "Complément "}, {"3042", "Num et nom voie "}, {"3164", "Ville "},
              {"3251", "Code postal "},   {"3207", "Code pays "},   {"4440C", "Texte ligne 5 "}, {"4440Q", "Texte ligne 4 "},
              {"4440T", "Texte ligne 3 "}, {"4440B", "Texte ligne 2 "}, {"4440", "Texte ligne 1 "}};
  std::string texte = " -> Infos : ";
  bool premier = true;
  size_t pos = 0;
  while (pos < Composee.size()) {
    const size_t fin = Composee.find(';', pos);
    const std::string element = Composee.substr(pos, fin == std::string::npos ? std::string::npos : fin - pos);
    pos = fin == std::string::npos ? Composee.size() : fin + 1;
    const size_t egal = element.find('=');
    std::string code = element.substr(0, egal), valeur = egal == std::string::npos ? "" : element.substr(egal + 1);
    // A line that was not found is read as "0" outside text columns, and a zero would look like a
    // real identifier or street in the message. It is shown as empty for these two components.
    if (valeur == "0" && (code == "3042" || code == "3039")) valeur.clear();
    for (const auto& n : noms)
      if (code == n.Code) {
        code = n.Libelle;
        break;
      }
    texte += (premier ? "" : "|") + code + "= \"" + valeur + "\"";
    premier = false;
  }
  bool suite = false;
  while (!texte.empty()) {
    const std::string morceau = (suite ? std::string(12, ' ') : std::string()) + texte;
    // Messages are cut at 130 characters, and the twelve spaces before each continuation count in
    // that length, so it brings 118 new ones. A text of 300 gives pieces of 130, 130 and 64. The
    // limit must stay above twelve or the loop would not end.
    const size_t longueur = std::min<size_t>(130, morceau.size());
    AjouterMessageEDI(CodeZone, CodeZone, tmErreur, "", morceau.substr(0, longueur), "");
    texte = morceau.substr(longueur);
    suite = true;
  }
}

// Counts the stored lines with an amount in either column; a null column does not satisfy "<> 0"
// and so counts as empty. COUNT returns one row even for a return that does not exist, which then
// appears as having no amount.
bool TGenerationEDITVA::DeclarationSansMontant() const {
  int a = 0, m = 0;
  AnneeMoisDeclares(a, m);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      Format("SELECT COUNT(*) AS NB_ENREG FROM CERFA_TVA INNER JOIN LIGNE_CERFA_TVA ON CERFA_TVA.CT_CODE = "
             "LIGNE_CERFA_TVA.CT_CODE WHERE ((CT_ANNEE = %d) AND (CT_MOIS = %d) AND (CT_ACOMPTE = %s) AND (CT_GROUPE = "
             "%s) AND (CT_ASSUJETTI = %d) AND ((LCT_HT <> 0) OR (LCT_TVA <> 0)) )",
             a, m, Litteraux().Booleen(AcompteTVA), Litteraux().Booleen(GroupeTVA), Assujetti));
  return q->FieldByName("NB_ENREG").AsInteger() == 0;
}

void TGenerationEDITVA::Controler3514() {
  auto texte = [&](const char* Ref) { return ValeurZoneTVA("TEXTE", Ref); };
  if (texte("COCHE_SUSPENSION") != "X" && texte("COCHE_EXP") != "X" && DeclarationSansMontant())
    AjouterMessageCourt("", "\"Aucun montant, pas de suspension, ni de mention expresse de renseignés.", tmErreur);
  if (NonNul("TVA;3514_MONTANT") || NonNul("TVA;CREDIT") || texte("COCHE_SUSPENSION") == "X") {
    if (NonNul("TVA;5") || NonNul("TVA;10") || NonNul("TVA;16"))
      AjouterMessageEDI("", "01", tmErreur, "", "\"Les cadres 1 et 2 ne peuvent être renseignés simultanément.", "");
  }
  if (Montant("TVA;CREDIT") > Montant("TVA;3514_MONTANT"))
    AjouterMessageEDI("", "02", tmErreur, "",
                      "\"Le montant de crédit ou de l'excédent de TVA, \r\nne doit pas excéder le montant de l'acompte "
                      "attendu ou modulé.",
                      "");
  if (texte("COCHE_SUSPENSION") == "X" && ValeurCaseTVA("TVA;3514_MONTANT") < "0")
    AjouterMessageEDI("", "04", tmErreur, "", "\"Le montant de l'accompte attendu ou modulé de TVA doit être renseigné.", "");
  if ((NonNul("TVA;5") || NonNul("TVA;10")) && NonNul("TVA;10") && Montant("TVA;5") > Montant("TVA;10"))
    AjouterMessageEDI("", "05", tmErreur, "",
                      "\"Le montant de la TVA collectée au titre du semestre \r\nest strictement inférieur au titre de la "
                      "TVA déductible au semestre.",
                      "");
  if (NonNul("TVA;16") &&
      (Montant("TVA;16") < Currency::DepuisEntier(760) || Montant("TVA;16") > Montant("TVA;10") - Montant("TVA;5")))
    AjouterMessageEDI("", "08", tmErreur, "",
                      "\"Le montant de remboursement de TVA sur investissement demandé doit être \r\nsupérieur ou égal à "
                      "760 euros et inférieur ou égal au montant de crédit \r\nde TVA dégagé au titre du semestre.",
                      "");
}

void TGenerationEDITVA::Controler3519() {
  // A box counts as ticked when its line exists and its text is exactly "X". The tests below ask
  // for at least one tick in each set, so several ticks raise no message.
  auto coche = [&](const char* Ref) {
    const TLigneRetourTVA* l = Ligne(Ref);
    return l != nullptr && l->Texte == "X";
  };
  if (!coche("COCHE_F") && !coche("COCHE_CE") && !coche("COCHE_HCE"))
    AjouterMessageCourt("", "\"Nationalité de l'entreprise\" Au moins une des cases doit être cochées.", tmErreur);
  if (!coche("COCHE_CREDIT") && !coche("COCHE_IMPUTATION"))
    AjouterMessageCourt("", "\"A créditer / A imputer\" Au moins une des cases doit être cochées.", tmErreur);
  if (!coche("COCHE_PREMIERE") && !coche("COCHE_CESSION") && !coche("COCHE_AUTRES"))
    AjouterMessageCourt("", "\"Demande déposée suite à :\" Au moins une des cases doit être cochées.", tmErreur);
  if (coche("COCHE_HCE") && ValeurZoneTVA("TEXTE", "ETBS_NOM").empty())
    AjouterMessageCourt("", "\"Représentant fiscal\" Le représentant fiscal doit être renseigné.", tmErreur);
  // A first request needs an account to be paid to. EcrireBanqueRemboursement writes no bank zone
  // when BanqueRemboursement is 0, so the gap has to be reported here.
  if (coche("COCHE_PREMIERE") && BanqueRemboursement == 0)
    AjouterMessageCourt("",
                        "Transfert du remboursement de TVA : la case \"Compte pour la demande de remboursement\" doit être "
                        "cochée.",
                        tmErreur);
  static const char* const zones[] = {"EU", "EV", "EW", "EX"};
  for (int n = 1; n <= 4; ++n) {
    const std::string c = std::to_string(n);
    // Each of the four columns is checked on its own: a rate without any base is an error on the
    // column's zone. In column 2, R52 filled while R12, R22 and R32 are zero is reported on EV.
    if (!NonNul("HT;R1" + c) && !NonNul("HT;R2" + c) && !NonNul("HT;R3" + c) && NonNul("TVA;R5" + c)) {
      const std::string debut = n == 4 ? "\"Taux - IV_Procédure spéciale exportateur\"" : "\"Tx - IV_Procédure spéciale exportateur\"";
      AjouterMessageEDI("", zones[n - 1], tmErreur, "", debut + " Tx renseigné colone " + c + " sans présence de base.", "");
    }
  }
  if (ValeurZoneTVA("TEXTE", "3519_NOM").empty())
    AjouterMessageCourt("", "\"Le nom du signataire doit être renseigné.", tmErreur);
}

void TGenerationEDITVA::Controler3517DDR() {
  auto coche = [&](const char* Ref) {
    const TLigneRetourTVA* l = Ligne(Ref);
    return l != nullptr && l->Texte == "X";
  };
  if (!coche("COCHE_CREDIT") && !coche("COCHE_ECH"))
    AjouterMessageCourt("", "\"A créditer / A imputer\" Au moins une des cases doit être cochées.", tmErreur);
  if (ValeurZoneTVA("TEXTE", "CA12_NOM").empty())
    AjouterMessageCourt("", "\"Le nom du signataire doit être renseigné.", tmErreur);
}

void TGenerationEDITVA::Controler3517SCA12() {
  if (!NonNul("TVA;21")) return;
  Currency bases;
  for (const char* l : {"02", "03", "3A", "4B", "04", "04B", "4D", "5A", "06", "6C", "07", "08", "09", "10"})
    bases += Montant(std::string("HT;") + l);
  // 0.20 % of the bases, rounded to whole euros.
  const Currency forfait = Currency::DepuisBrut(bases.Brut() * 20).DiviserArrondi(10000).Arrondir(0);
  if (Montant("TVA;21") != forfait)
    AjouterMessageEDI("", "21", tmErreur, "",
                      "\"Le montant de déductions forfaitaires doit être \r\négal au total des lignes des bases hors taxe "
                      "((02,03,3A,04,4B,4D,5A,06,6C,07,08,09,10)* 0,20%.)",
                      "");
}

void TGenerationEDITVA::ControlerCasesDeclaration(const std::string& Formulaire) {
  auto texte = [&](const char* Ref) { return ValeurZoneTVA("TEXTE", Ref); };
  if (Formulaire == "3517SCA12") {
    static const struct {
      const char* Ref;
      const char* Zone;
    } annees[] = {{"CA12_ANAVRIL", "UA"}, {"CA12_ANJUIL", "UB"}, {"CA12_ANOCT", "UC"}, {"CA12_ANDEC", "UD"}};
    for (const auto& a : annees) {
      const std::string v = texte(a.Ref);
      int32_t annee = 0;
      // An empty year is accepted. Otherwise the text must be a number from 2000 to 2100 with no
      // space around it: "2025" passes, " 2025" and "25" do not.
      if (!v.empty() && (!TryStrToInt(Trim(v), annee) || annee < 2000 || annee > 2100 || Trim(v) != v))
        AjouterMessageEDI("", a.Zone, tmErreur, "",
                          "\"Acomptes - V_Récapitulation\" Année correspondant aux acomptes déduits incorrecte.", v);
    }
  }
  if (Formulaire == "3310" && RegimeNormal(EditCodeRegime)) {
    Currency annexe;
    for (int i = 1; i <= 6; ++i) annexe += Montant("TVA;116A" + std::to_string(i));
    const bool margesMembre = Assujetti == 2 && Montant("TVAY5") + Montant("TVAZ5") > Currency();
    if (Montant("TVA;29") == Currency() && annexe == Currency() && !ExisteRefCa3Marge && !margesMembre)
      AjouterMessageCourt("", "L'annexe 3310A est générée à tort, car la ligne 29 de la 3310CA3 n'a pas de montant.",
                          tmErreur);
  }
  if (Formulaire == "3310CA3" && RegimeNormal(EditCodeRegime) && Montant("TVA;29") > Currency())
    AjouterMessageCourt("", "L'annexe 3310A est absente à tort, car la ligne 29 de la 3310CA3 comportent des montants.",
                        tmErreur);
  if (ReferenceDansListe(Formulaire, "3310CA3;3310;3310MAU;3517SCA12;3517BCA12A")) {
    // Ticking the express mention and giving its reason go together, so each without the other is
    // an error. The two flags are not exact opposites: a text that is neither empty nor "X"
    // triggers neither message.
    const bool coche = texte("COCHE_EXP") == "X";
    const bool vide = texte("COCHE_EXP").empty();
    bool motif = false;
    for (const char* c : {"COMMENT1", "COMMENT2", "COMMENT3", "COMMENT4", "COMMENT5"}) motif = motif || !texte(c).empty();
    if (coche && !motif) AjouterMessageCourt("", "Vous avez coché la case \"mention expresse\", veuillez indiquer les motifs.", tmErreur);
    if (vide && motif)
      AjouterMessageCourt("",
                          "Si vous indiquez un motif de \"mention expresse\", vous devez obligatoirement cocher la case "
                          "\"mention expresse\".",
                          tmErreur);
    // The type of mention is required on the returns themselves; a member's 3310MAU form is
    // excused from it.
    if (Formulaire != "3310MAU") {
      const bool type = !texte("COCHE_EXP_CP").empty() || !texte("COCHE_EXP_TIC").empty() || !texte("COCHE_EXP_AUT").empty();
      if (coche && !type)
        AjouterMessageCourt("", "Vous avez coché la case \"mention expresse\", veuillez indiquer un type de mention expresse.",
                            tmErreur);
      if (vide && type)
        AjouterMessageCourt("",
                            "Vous avez coché un type de mention expresse, vous devez obligatoirement cocher la case "
                            "\"mention expresse\".",
                            tmErreur);
    }
  }
  if (Formulaire == "3310" || Formulaire == "3310CA3") ControlerRemboursementLigne26();
  if (Formulaire == "3310" || Formulaire == "3310CA3") {
    const Currency regul = Montant("TVA;21B") + Montant("TVA;21C") + Montant("TVA;21D");
    if (Montant("TVA;21") < regul)
      AjouterMessageCourt("",
                          "Le montant des lignes 21 (dont régularisations 21B+21C+21D) du 3310CA3 ne peut être supérieur "
                          "au total de la ligne \"Autre TVA à déduire\" dont il constitue un des éléments.",
                          tmErreur);
    if (AnneeGen >= 2022 && regul != Currency() && Montant("HT;B5") == Currency())
      AjouterMessageCourt("",
                          "Le montant ligne B5 du 3310CA3 ne peut être à zéro, si le montant des lignes \"Autre TVA à "
                          "déduire\" dont régularisations sont renseignées (21B+21C+21D).",
                          tmErreur);
    if (AnneeGen >= 2023) {
      auto somme = [&](std::initializer_list<const char*> Refs) {
        Currency s;
        for (const char* r : Refs) s += Montant(std::string("HT;") + r);
        return s;
      };
      const Currency bases = somme({"08", "09", "9B", "10", "11", "13", "T1", "T2", "T3", "T4", "T5", "T6", "T7", "TC"});
      // The taxable bases by rate must equal the operations declared by nature, both read from the
      // HT column. A negative total of bases is not compared, so a return dominated by corrections
      // raises no message here. The two tests that follow apply the same idea to B1, and to A4
      // with A5.
      if (bases >= Currency() && bases != somme({"A1", "A2", "A3", "B2", "B3", "B4"}))
        AjouterMessageCourt("",
                            "Le total des bases hors taxes indiquées lignes 08+09+9B+10+11+T1 à T7+13, doit être égal au "
                            "montant des opérations taxées figurant lignes A1+A2+A3+B2+B3+B4.",
                            tmErreur);
      const Currency p = somme({"P1", "P2"});
      if (Montant("HT;B1") >= Currency() && Montant("HT;B1") != p)
        AjouterMessageCourt("",
                            "Le total des bases HT indiquées lignes P1 et P2, doit être égal au montant des opérations "
                            "taxées figurant ligne B1.",
                            tmErreur);
      const Currency i = somme({"I1", "I2", "I3", "I4", "I5", "I6"});
      if (i >= Currency() && i != somme({"A4", "A5"}))
        AjouterMessageCourt("",
                            "Le total des bases hors taxes indiquées lignes I1 à I6 doit être égal au montant des "
                            "opérations taxées figurant lignes A4 et A5.",
                            tmErreur);
    }
  }
}

void TGenerationEDITVA::ControlerRemboursementLigne26() {
  int a = 0, m = 0;
  AnneeMoisDeclares(a, m);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      Format("SELECT LCT_REF, LCT_TVA FROM LIGNE_CERFA_TVA INNER JOIN CERFA_TVA ON CERFA_TVA.CT_CODE = "
             "LIGNE_CERFA_TVA.CT_CODE WHERE ((CT_ANNEE = %d) AND (CT_MOIS = %d) AND (CT_ASSUJETTI = %d)) AND ((LCT_REF = "
             "%s) OR (LCT_REF = %s) OR (LCT_REF = %s))",
             a, m, Assujetti, Litteraux().Texte("26"), Litteraux().Texte("G26"), Litteraux().Texte("3519_DDRBST")));
  Currency ligne26, demande;
  for (; !q->Eof(); q->Next()) {
    const TField& f = q->FieldByName("LCT_TVA");
    const Currency v = f.IsNull() ? Currency() : Currency::DepuisDouble(f.AsFloat());
    if (q->FieldByName("LCT_REF").AsString() == "3519_DDRBST") demande = v;
    else ligne26 = v;
  }
  if (ligne26 != demande)
    AjouterMessageCourt("",
                        "Le 3519 comporte un montant de remboursement différent de la ligne 26 du cerfa 3310CA3. Vous "
                        "pouvez rectifier le problème avec le bouton \"Remboursement de TVA\" ligne 26.",
                        tmErreur);
}

void TGenerationEDITVA::EcrireBanqueRemboursement(TFichierEDI& Fichier, int32_t& NumeroSequence, int32_t& NbSegments,
                                                  const std::string& Formulaire) {
  // Without a chosen account nothing is written, and the form goes out without its bank zone. An
  // account with no holder name takes the dossier's name. The zone differs by form: AA for 3519,
  // AK for the two 3517DDR forms.
  if (BanqueRemboursement == 0) return;
  std::string iban, bic, libelle, titulaire;
  IBANBanque(BanqueRemboursement, iban, bic, libelle, titulaire);
  if (Trim(titulaire).empty()) titulaire = NomDossier();
  const bool f3519 = Formulaire == "3519";
  EcrireEnteteZone(Fichier, NumeroSequence, NbSegments, f3519 ? "3519" : "3517DDR", f3519 ? "AA" : "AK", "FII", "");
  EcrireSegment(Fichier, NbSegments, SegmentFII("OR", iban, titulaire, "", bic));
  ControlerIBAN(iban, bic, libelle);
}

void TGenerationEDITVA::EcrireDeclarationTVA(TFichierEDI& Fichier, int32_t& NumeroSequence,
                                             const std::string& CodeDossierMembre, bool& Neant, int32_t& NbSegments) {
  if (SurTexteAttente) SurTexteAttente("Génération de la déclaration EDI-TVA...");
  // The steps below depend on their order. The form is chosen, its lines are loaded and its own
  // checks run on the stored values; the carried fields then complete the lines, the other fields
  // are calculated from them, and the general checks and zone rows, which read calculated fields,
  // come last.
  Neant = false;
  const TTypeTVA famille = TypeTVARegime(RegimeTVA);
  std::string formulaire;
  if (GenerationRbtTVA) {
    // An annual simplified return asks for its refund on a 3517DDR form, S or B according to its
    // family. An ST or AST instalment belongs to the same families but uses 3519, like the normal
    // returns, hence the exception.
    if ((famille == TTypeTVA::ttvaCA12 || famille == TTypeTVA::ttvaCA12A) &&
        !(AcompteTVA && (RegimeTVA == "ST" || RegimeTVA == "AST")))
      formulaire = famille == TTypeTVA::ttvaCA12 ? "3517DDRS" : "3517DDRB";
    else
      formulaire = "3519";
  } else if (Generation3310MAU) {
    formulaire = "3310MAU";
  } else if (GenerationTIC) {
    formulaire = "3310TIC";
  } else {
    formulaire = DeterminerFormulaireTVA();
  }
  // Set before the first check, because each message added afterwards is attached to this form
  // code.
  CerfaGen = formulaire;
  ChargerLignesRetour();
  if (formulaire == "3514") Controler3514();
  else if (formulaire == "3519") Controler3519();
  else if (formulaire == "3517DDRS" || formulaire == "3517DDRB") Controler3517DDR();
  else if (formulaire == "3517SCA12") Controler3517SCA12();
  const std::vector<std::string> formes =
      formulaire == "3310" ? std::vector<std::string>{"3310CA3", "3310A"} : std::vector<std::string>{formulaire};
  // The fields of this form's pages live for this form only: the caller's fields come back afterwards.
  struct TRestaurerChamps {
    // The first member refers to the live list and the second is a copy taken before loading. The
    // destructor puts the copy back on every exit, including the early return near the end and an
    // exception. Without it, the results of one member would be found in ListeCalcul and used for
    // the next.
    std::map<std::string, std::string>& Liste;
    std::map<std::string, std::string> Avant;
    ~TRestaurerChamps() { Liste = std::move(Avant); }
  } restaurer{ListeCalcul, ListeCalcul};
  ChargerChampsCalculesTVA(formes);
  // The fields carried to a return line first (a column already filled keeps its value).
  for (const auto& [code, formule] : FFormules) {
    // A code such as "REPORT=TVA;29" names the column and line that receive the result. A code
    // without ";" names no line and is passed over here.
    if (code.find("REPORT=") == std::string::npos) continue;
    const std::string valeur = EvaluerChampCalcule(code);
    const std::string c = StringReplace(code, "REPORT=", "", rfReplaceAll);
    const size_t pv = c.find(';');
    if (pv == std::string::npos) continue;
    const bool ht = c.substr(0, pv) == "HT";
    const std::string reference = c.substr(pv + 1);
    auto l = std::find_if(ListeReg.begin(), ListeReg.end(), [&](const TLigneRetourTVA& x) { return x.Reference == reference; });
    // A carried field may concern a line the user never filled: the line is then created with just
    // that column, so that the formulas and zone rows can read it like a stored one.
    if (l == ListeReg.end()) {
      ListeReg.push_back({reference, "", ht ? valeur : std::string(), ht ? std::string() : valeur});
    } else {
      std::string& colonne = ht ? l->HT : l->TVA;
      if (colonne.empty()) colonne = valeur;
    }
  }
  if (!PerimetreAssujettiUnique)
    for (TLigneRetourTVA& l : ListeReg) {
      // An unfilled zone is recognised by comparing its text with "0", so the remaining empty
      // columns have to become "0" before the fields are calculated and the rows examined. This
      // must follow the carrying loop, which recognises a free column by its empty text.
      if (l.HT.empty()) l.HT = "0";
      if (l.TVA.empty()) l.TVA = "0";
    }
  // The remaining fields are evaluated once the lines are complete, since their operands can be
  // line amounts, including the ones just carried.
  for (const auto& [code, formule] : FFormules) EvaluerChampCalcule(code);
  // The zone rows of the form (both forms of a return with its annex), read in one query.
  std::string conditions;
  for (const std::string& f : formes)
    conditions += (conditions.empty() ? "" : " OR ") + Format("(PT_ETAT_TDFC LIKE %s)", Litteraux().Texte(EchapperChaineLikeJet(f) + "*"));
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_PLAQVR", Format("SELECT * FROM PARAMETRE_TDFC WHERE ((%s) AND (PT_MILLESIME = %d)) ORDER BY PT_ETAT_TDFC, "
                            "PT_CODE_TDFC, REG_CODE, PT_NATURE;",
                            conditions, MillesimeLiasseTVAEncours));
  // Fixed zones of the annual simplified returns.
  TDateTime debutPeriode = 0, finPeriode = 0;
  CalculerPeriodeTVA(PremierDuMois(MaskEditDeclaration), debutPeriode, finPeriode);
  // This zone belongs to periods ending before 31/12/2013, whereas the matching zone of 3517BCA12A
  // below has no date limit. Its value tells whether the period ends with the calendar year: "12"
  // if so, "12E" otherwise.
  if (formulaire == "3517SCA12" && finPeriode < EncodeDate(2013, 12, 31)) {
    EcrireEnteteZone(Fichier, NumeroSequence, NbSegments, "3517SCA12", "AA", "CCI", "");
    EcrireSegment(Fichier, NbSegments, SegmentCCI("CEX"));
    EcrireSegment(Fichier, NbSegments, SegmentCAV(DateAutreQue31Decembre(finPeriode) ? "12E" : "12", "CEX"));
  }
  if (formulaire == "3517BCA12A") {
    EcrireEnteteZone(Fichier, NumeroSequence, NbSegments, "3517BCA12A", "AE", "CCI", "");
    EcrireSegment(Fichier, NbSegments, SegmentCCI("CEX"));
    EcrireSegment(Fichier, NbSegments, SegmentCAV(DateAutreQue31Decembre(finPeriode) ? "12E" : "12", "CEX"));
  }
  ControlerCasesDeclaration(formulaire);
  if (formulaire == "3519" || formulaire == "3517DDRS" || formulaire == "3517DDRB")
    EcrireBanqueRemboursement(Fichier, NumeroSequence, NbSegments, formulaire);

  std::string negatives;
  LignesCerfaNegativesAdmises(negatives);
  // A group CA3 return admits a negative amount on G139B and the excise lines; another CA3 return
  // on the common list, 139B and the excise lines; the other families on the common list and the
  // excise lines.
  const std::string admises = famille == TTypeTVA::ttvaCA3
                                  ? (GroupeTVA ? std::string("G139B") : negatives + ";139B") + ";" + ZonesTIC
                                  : std::string(ZonesTIC) + ";" + negatives;
  bool montants = false;
  std::set<std::string> vues;
  for (; !q->Eof(); q->Next()) {
    const std::string etat = q->FieldByName("PT_ETAT_TDFC").AsString();
    const std::string zone = q->FieldByName("PT_CODE_TDFC").AsString();
    // A composite zone has several rows but is written once. Its first row in the query's order
    // opens it and decides whether it is sent; ComposerZoneComposee then reads the full set. The
    // separator keeps form and zone apart in the key, so two different pairs cannot join into the
    // same text.
    if (!vues.insert(etat + "\x1F" + zone).second) continue;
    const std::string reference = q->FieldByName("REG_CODE").AsString();
    const std::string nature = q->FieldByName("PT_NATURE").AsString();
    const std::string param = q->FieldByName("PT_PARAM").AsString();
    const std::string controle = q->FieldByName("PT_CONTROLE").AsString();
    const std::string familleEtat = FamilleFormulaireTVA(etat);
    const std::string valeur = ValeurZoneTVA(nature, reference);
    if ((valeur == "0" || Trim(valeur).empty()) && !ZoneNulleAEcrire(reference, nature, familleEtat)) continue;
    if (reference == "NEANT") Neant = true;
    std::string balise = Element(param, 0);
    // A row without PT_PARAM takes its segment from its nature: a text goes out as FTX, anything
    // else as an amount.
    if (param.empty()) balise = nature == "TEXTE" ? "FTX" : "MOA";
    const std::string parametre = Element(param, 1);
    const std::string nomCase = reference.empty() ? nature : reference;
    if (controle == "O" && Trim(valeur).empty())
      AjouterMessageEDI(zone, nomCase, tmErreur, "", "Un champ obligatoire est non-renseigné. " + nomCase + " (" + zone + ")",
                        valeur);
    EcrireEnteteZone(Fichier, NumeroSequence, NbSegments, familleEtat, zone, balise, reference);
    if (balise == "CCI" || balise == "CAV") {
      EcrireSegment(Fichier, NbSegments, SegmentCCI(parametre));
      EcrireSegment(Fichier, NbSegments, SegmentCAV(CodeListeEDI(valeur, parametre), parametre));
    } else if (balise == "QTY") {
      EcrireSegment(Fichier, NbSegments, SegmentQTY("", EnMontant(valeur)));
    } else if (balise == "MOA") {
      // Amounts are sent in whole euros, rounded here and not cut. An amount of 120.60 becomes
      // 121, and the sign test below applies to the rounded value.
      const Currency montant = EnMontant(valeur).Arrondir(0);
      // Six zones of the annual returns are sent as amounts without counting as content, so a
      // return holding nothing else is still treated as empty by the nil-return check at the end.
      if (!((familleEtat == "3517BCA12A" || familleEtat == "3517SCA12") && ReferenceDansListe(zone, "NE;NF;NG;NH;NJ;NL")))
        montants = true;
      // These two amounts are kept for GenererFichierEDITVA, which compares them after the whole
      // refund message, since the procedures they belong to exclude each other.
      if (formulaire == "3519" && zone == "FG") MttFG = montant;
      if (formulaire == "3519" && zone == "DN") MttDN = montant;
      if (montant < Currency() && !ReferenceDansListe(reference, admises))
        AjouterMessageEDI(zone, nomCase, tmErreur, "", "Zone comportant un montant négatif. " + nomCase + " (" + zone + ")",
                          valeur);
      EcrireSegment(Fichier, NbSegments, SegmentMOA(montant));
    } else if (balise == "PCD") {
      if (EstNombre(valeur)) {
        const Currency v = EnMontant(valeur);
        // Rates have four decimals, except zones APA and AP1 to AP9 of the excise form, which are
        // rounded to three and written without trailing zeros.
        const bool troisDecimales =
            formulaire == "3310TIC" && (zone == "APA" || (zone.size() == 3 && zone.rfind("AP", 0) == 0 && zone[2] >= '1' && zone[2] <= '9'));
        EcrireSegment(Fichier, NbSegments,
                      troisDecimales ? SegmentPCD(ktc3DecimalesSansZeros, v.Arrondir(3)) : SegmentPCD(ktc4Decimales, v));
      }
    } else if (balise == "CUX") {
      EcrireSegment(Fichier, NbSegments, SegmentCUX(parametre, valeur));
    } else if (balise == "FTX" || balise == "NAD" || balise == "FII") {
      bool incomplete = false, nad = false;
      const std::string composee = ComposerZoneComposee(etat, zone, incomplete, nad);
      // An incomplete zone is reported twice over, once as a message and once as the list of its
      // components, so the user can see which part is empty. The segment is written all the same.
      if (incomplete) {
        AjouterMessageEDI(zone, zone, tmErreur, "",
                          balise == "NAD" ? "La description de l'intervenant est incomplète." : "La zone texte est mal renseignée",
                          "");
        ListerComposantsZone(zone, composee);
      }
      EcrireSegment(Fichier, NbSegments,
                    balise == "FTX" ? SegmentFTXListe(composee)
                                    : (balise == "NAD" ? SegmentNADListe(composee) : SegmentFIIListe(composee)));
    } else if (balise == "RFF") {
      EcrireSegment(Fichier, NbSegments, SegmentRFF(valeur));
    } else if (balise == "DTM") {
      // The date rows take four routes. For 602, 801 and 802 the value is sent as stored; codes
      // starting with 718 are composed from several rows; the date zones of the excise form hold a
      // day number; anything else must be a readable date text.
      if (parametre == "602" || parametre == "801" || parametre == "802") {
        EcrireSegment(Fichier, NbSegments, SegmentDTM("", valeur, parametre));
      } else if (parametre.rfind("718", 0) == 0) {
        bool incomplete = false, nad = false;
        EcrireSegment(Fichier, NbSegments, SegmentDTMListe(ComposerZoneComposee(etat, zone, incomplete, nad)));
      } else if (formulaire == "3310TIC" && ZoneDateTIC(zone)) {
        EcrireSegment(Fichier, NbSegments, SegmentDTM("", "SSAAMMJJ", static_cast<TDateTime>(StrToInt(Trim(valeur)))));
      } else {
        EcrireSegment(Fichier, NbSegments, SegmentDTM("", "SSAAMMJJ", StrToDate(Trim(valeur))));
      }
    }
  }
  // Nil-return consistency.
  if (PerimetreAssujettiUnique || (RegimeTVA == "ST" && AcompteTVA) || GenerationTIC) return;
  const std::string suffixe = "\r\nDossier : " + CodeDossierMembre;
  // The nil box and the amounts must contradict each other: a ticked box with an amount, or
  // neither of the two, is an error. A zone counts as an amount once its MOA segment is written,
  // even with a zero kept by ZoneNulleAEcrire.
  if (Neant && montants)
    AjouterMessageCourt("", Format("La notion de formulaire \"Néant\" du \"%s\" est cochée avec des montants de renseignés.%s",
                                   formulaire, suffixe),
                        tmErreur);
  if (!Neant && !montants)
    AjouterMessageCourt("", Format("la notion de formulaire \"Néant\" du \"%s\" n'est pas cochée avec aucun montant de renseigné.%s",
                                   formulaire, suffixe),
                        tmErreur);
  if (Neant && formulaire == "3310")
    AjouterMessageCourt("", "L'annexe 3310A ne peut être générée dans une déclaration néant.", tmErreur);
}

// ---- The interchange ---------------------------------------------------------------------------------------------------

std::string TGenerationEDITVA::ReferenceMessage() {
  // A return and its refund request are two messages of one interchange: never the same reference.
  return ReferenceMessageEDI("INFENT", CodeDossierEnCours() + EditRefSysteme + EditRefEmet, Horloge(),
                             FDerniereReference);
}

// Builds the second group of a direct sending, which carries the signature segments. The 9 in its
// UNT counts UNH, USH, USC, USR, USB, USX, USY, UST and UNT itself; UNG and UNE enclose the
// message and are not counted. Adding a segment means changing that number.
std::string TGenerationEDITVA::GenererMessageAUTACK(int32_t NumeroGroupe) {
  const std::string groupe = std::to_string(NumeroGroupe);
  return SegmentUNG("AUTACK", CheckBoxESSAI ? "DT3" : "DT1", "ZZ1", "EDI_TVA", "", "£$DATE$£", "£$HEURE$£", groupe, "4",
                    "1", "TA£$RELEASE$£") +
         SegmentUNH("00001", "AUTACK", "4", "1", "UN", "TA£$RELEASE$£") + SegmentUSH("1", "1", "3", "1", "2", "2") +
         SegmentUSC("ZZ1", "2") + SegmentUSR("1", "£$ACCRED$£") + SegmentUSB("1", CAB_AGREMENT_DGI, "ZZ1", "DGI_EDI_TVA") +
         SegmentUSX("1") + SegmentUSY("1", "1", "£$SIGNATURE$£") + SegmentUST("1") + SegmentUNT(9, "00001") +
         SegmentUNE(1, groupe);
}

void TGenerationEDITVA::EcrireEnteteInterchange(TFichierEDI& Fichier, bool SeulementRemboursement) {
  if (SurTexteAttente) SurTexteAttente("Génération du début de l'interchange...");
  Fichier.Ecrire(SegmentUNA());
  const TEnregCabinet& cabinet = DataModuleBDDCommun().EnregCabinet();
  const std::string reference = EditRefSysteme + EditRefEmet;
  const std::string test = CheckBoxESSAI ? "1" : "";
  // In a direct sending the sender is the firm's alias, preceded by the first character of the tax
  // office's support code, and the method ends there. Nothing of the partner is read in this mode.
  if (FModeDirect) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_C_COMPTA", "SELECT DEST_SUPPORT_ENVOI FROM DESTINATAIRE WHERE DEST_CODE = " + Litteraux().Texte(DGIDossier));
    const std::string support = q->Eof() ? std::string() : q->FieldByName("DEST_SUPPORT_ENVOI").AsString();
    if (Trim(AliasTDFC).empty())
      AjouterMessageEDI("", "Cabinet", tmErreur, "", "Le numéro de l'alias des paramètres cabinet n'est pas renseigné.", "");
    Fichier.Ecrire(SegmentUNB("UNOL", "3", CAB_AGREMENT_DGI, "146", support.substr(0, 1) + AliasTDFC, "DGI_EDI_TVA", "",
                              FDateEchange, FDateEchange, reference, "PED-DGI-IN-TV2601", test));
    return;
  }
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMPTA", Format("SELECT TEDI_NUM_RELAIS FROM TRANSFERT_EDILIASSE WHERE TEDI_CODE = %d", PartenaireEDI));
  const std::string relais = q->Eof() ? std::string() : q->FieldByName("TEDI_NUM_RELAIS").AsString();
  // The relay number must have seven characters. A missing partner row gives an empty number and
  // so the same message, and the head is written in either case.
  if (relais.size() != 7)
    AjouterMessageEDI("", "Partenaire", tmErreur, "", "Le numéro de relais du partenaire-EDI est erroné (7c).", relais);
  std::string accord = std::string(cabinet.CAB_TYPE == 'E' ? "ENT-PED-IN-TV" : "TDT-PED-IN-TV") + "2601";
  // The mark is added for a declaration of the single taxable person. The refund file that follows
  // it in the same generation goes without, because it holds an ordinary refund request.
  if ((PerimetreAssujettiUnique || Assujetti == 3) && !SeulementRemboursement) accord += "/RAU";
  Fichier.Ecrire(SegmentUNB("UNOL", "3", cabinet.CAB_SIREN + cabinet.CAB_NIC, "5", "I", relais, "146", FDateEchange,
                            FDateEchange, reference, accord, test));
}

void TGenerationEDITVA::EcrireEnteteMessageTVA(TFichierEDI& Fichier, int32_t& NumeroMessage, const std::string& Reference,
                                               int32_t& NbSegments) {
  const std::string acd = "ACD";  // additional reference number, code list 1153
  if (SurTexteAttente) SurTexteAttente("Génération de l'en-tête du fichier...");
  EcrireSegment(Fichier, NbSegments, SegmentUNH(Format("%.5d", NumeroMessage), "INFENT", "D", "00B", "UN", "TD2601"));
  // The document type follows the generation flags, so GenerationRbtTVA must be set before this
  // head is written. A refund request comes first in the choice: it stays "RBT" even when it is
  // made for Assujetti 3.
  const std::string document =
      GenerationRbtTVA ? "RBT" : (PerimetreAssujettiUnique || Assujetti == 3 ? "RAU" : "IDT");
  EcrireSegment(Fichier, NbSegments, SegmentBGM(document, "71", "211", Reference));
  EcrireSegment(Fichier, NbSegments, SegmentDTM("242", "SSAAMMJJ", std::floor(FDateEchange)));
  EcrireSegment(Fichier, NbSegments, SegmentRFF("AUM", NOM_EDITEUR_TDFC));
  EcrireSegment(Fichier, NbSegments, SegmentRFFAUN(NOM_LOGICIEL, VERSION_LOG));
  EcrireSegment(Fichier, NbSegments, SegmentRFF("AUO", NUMERO_AGREMENT_TDFC));
  const TDossierEDI d = LireDossierEDI();
  const std::string repertoire = NomRepertoireDossier(CodeCabinetEnCours(), CodeDossierEnCours());
  if (!d.Trouve) throw EGestion(Format("Dossier \"%s\" non trouvé !", repertoire));
  const std::string nom = NomDeclarant(d);
  auto message = [&](const std::string& Zone, const std::string& Texte) {
    AjouterMessageEDI("", Zone, tmErreur, "", Texte, "");
  };
  // Through a partner, the declarant is also named in the message head. In a direct sending it
  // appears in the T-IDENTIF section alone.
  if (!FModeDirect) {
    const std::string ident = PerimetreAssujettiUnique || Assujetti == 3 ? d.SirenAU : d.Siren;
    EcrireSegment(Fichier, NbSegments,
                  SegmentNAD("DT", ident, "100", "107", "", nom, "", "", "", Trim(d.NumVoie + " " + d.NatVoie), d.Cplt,
                             d.Hameau, d.Bureau, d.Postal, d.Pays == "FR" ? std::string() : d.Pays));
    if (Trim(d.NumVoie + d.NatVoie + d.Cplt + d.Hameau).empty())
      message("Dossier", "L'adresse de la société déclarant n'est pas renseignée.");
    if (ident.size() < 9) message("Dossier", "Le numéro de SIREN de la société déclarante est incorrect.");
    if (Trim(nom).empty()) message("Dossier", "La raison sociale de la société déclarante n'est pas renseignée.");
    if (Trim(d.Postal).empty()) message("Dossier", "Le code postal de la société déclarante n'est pas renseigné.");
    if (Trim(d.Bureau).empty()) message("Dossier", "Le bureau distributeur de la société déclarante n'est pas renseigné.");
    if (!Trim(EditRefFiscale).empty()) EcrireSegment(Fichier, NbSegments, SegmentRFF(acd, EditRefFiscale));
  }
  const TEnregCabinet& c = DataModuleBDDCommun().EnregCabinet();
  const std::string siret = c.CAB_SIREN + c.CAB_NIC;
  const std::string rue = Trim(c.CAB_NUM_VOIE + " " + c.CAB_NAT_VOIE);
  std::string role;
  if (FModeDirect) role = c.CAB_TYPE == 'E' ? "Entreprise" : "Cabinet expertise comptable";
  else role = c.CAB_TYPE == 'E' ? "ENT_EDI_TVA" : (c.CAB_TYPE == 'C' ? "CEC_EDI_TVA" : "ATD_EDI_TVA");
  EcrireSegment(Fichier, NbSegments,
                SegmentNAD("FR", siret, "100", "107", "", role, c.CAB_RS, "", "", "3", rue, c.CAB_CPLT, c.CAB_HAMEAU,
                           c.CAB_BUREAU, c.CAB_POSTAL, ""));
  EcrireSegment(Fichier, NbSegments, SegmentRFF(acd, repertoire));
  if (FModeDirect) {
    EcrireSegment(Fichier, NbSegments,
                  SegmentNAD("MS", CAB_AGREMENT_DGI, "100", "268", "", c.CAB_RS, "", "", "", "", rue, c.CAB_CPLT,
                             c.CAB_HAMEAU, c.CAB_BUREAU, c.CAB_POSTAL, ""));
    EcrireSegment(Fichier, NbSegments, SegmentRFF("CU", repertoire));
    if (CAB_AGREMENT_DGI.size() != 7) message("Cabinet", "Le numéro d'agrément DGI du cabinet émetteur est incorrecte (7c).");
  } else {
    EcrireSegment(Fichier, NbSegments,
                  SegmentNAD("MS", siret, "100", "107", "", c.CAB_RS, "", "", "", "", rue, c.CAB_CPLT, c.CAB_HAMEAU,
                             c.CAB_BUREAU, c.CAB_POSTAL, ""));
    EcrireSegment(Fichier, NbSegments, SegmentRFF(acd, repertoire));
  }
  if (Trim(c.CAB_NUM_VOIE + c.CAB_NAT_VOIE + c.CAB_CPLT + c.CAB_HAMEAU).empty())
    message("Cabinet", "L'adresse du cabinet émetteur n'est pas renseignée.");
  // The key is checked on a number of full length; a number of another length gets a message of
  // its own.
  if (siret.size() == 14) {
    if (!ControlerSIRET(siret)) message("Cabinet", "Le numéro de SIRET du cabinet émetteur est incorrect.");
  } else {
    message("Cabinet", "Le numéro de SIRET du cabinet émetteur est incorrecte.");
  }
  if (Trim(c.CAB_RS).empty()) message("Cabinet", "La raison sociale du cabinet émetteur n'est pas renseignée.");
  if (Trim(c.CAB_POSTAL).empty()) message("Cabinet", "Le code postal du cabinet émetteur n'est pas renseigné.");
  if (Trim(c.CAB_BUREAU).empty()) message("Cabinet", "Le bureau distributeur du cabinet émetteur n'est pas renseigné.");
  if (!FModeDirect) {
    std::unique_ptr<TKELQuery> p = KELBdd::CreerRequete(
        "DB_C_COMPTA", Format("SELECT * FROM TRANSFERT_EDILIASSE WHERE TEDI_CODE = %d", PartenaireEDI));
    // With no row for the partner every field reads as an empty text, so the tests below report
    // each missing item instead of failing on an empty result.
    auto t = [&](const char* Champ) { return p->Eof() ? std::string() : p->FieldByName(Champ).AsString(); };
    const std::string relais = t("TEDI_NUM_RELAIS"), nomPartenaire = Trim(t("TEDI_JURIDIQUE") + " " + t("TEDI_RS"));
    EcrireSegment(Fichier, NbSegments,
                  SegmentNAD("MR", relais, "100", "268", "", nomPartenaire, "", "", "", "",
                             Trim(t("TEDI_NUM_VOIE") + " " + t("TEDI_NAT_VOIE")), t("TEDI_CPLT"), "", t("TEDI_BUREAU"),
                             t("TEDI_POSTAL"), ""));
    if (Trim(t("TEDI_NUM_VOIE") + t("TEDI_NAT_VOIE") + t("TEDI_CPLT")).empty())
      message("Partenaire", "L'adresse du partenenaire EDI n'est pas renseignée.");
    if (Trim(t("TEDI_RS")).empty()) message("Partenaire", "La raison sociale du partenaire EDI n'est pas renseignée.");
    int32_t numero = 0;
    if (!TryStrToInt(Trim(relais), numero))
      message("Partenaire", "Le numéro de relais du partenaire EDI doit être de type numérique.");
    if (Trim(t("TEDI_POSTAL")).empty()) message("Partenaire", "Le code postal du partenaire EDI n'est pas renseigné.");
    if (Trim(t("TEDI_BUREAU")).empty()) message("Partenaire", "Le bureau distributeur du partenaire EDI n'est pas renseigné.");
  }
  if (CheckBoxDestDGI) {
    if (!GenerationRbtTVA) {
      // The row for the tax office is a copy of the general one with its recipient added, so
      // PreparerRequete has to fill RequeteValidation before this head is written. A refund
      // request has its own row, RequeteValidationRbt, and leaves this one as the return set it.
      RequeteValidationDGI = RequeteValidation;
      RequeteValidationDGI.GET_IDENT_DEST = "DGI";
    }
    EcrireSegment(Fichier, NbSegments,
                  FModeDirect ? SegmentNAD("MR", "", "", "", "", "DGI_EDI_TVA", "", "", "", "", "", "", "", "", "", "")
                              : SegmentNAD("HP", "", "", "", "", "DGI_EDI_TVA", "", "", "", "3", "", "", "", "", "", ""));
  }
  // The approved body receives neither instalments nor refund requests. For the other returns it
  // gets its own log row, identified by "OGA/" and its SIRET.
  if (CheckBoxDestOGA && !AcompteTVA && !GenerationRbtTVA) {
    std::unique_ptr<TKELQuery> o =
        KELBdd::CreerRequete("DB_C_COMPTA", "SELECT * FROM DESTINATAIRE WHERE DEST_CODE = " + Litteraux().Texte(OGADossier));
    auto t = [&](const char* Champ) { return o->Eof() ? std::string() : o->FieldByName(Champ).AsString(); };
    const std::string siretOGA = t("DEST_SIREN") + t("DEST_NIC");
    RequeteValidationOGA = RequeteValidation;
    RequeteValidationOGA.GET_IDENT_DEST = "OGA/" + siretOGA;
    EcrireSegment(Fichier, NbSegments,
                  SegmentNAD(FModeDirect ? "MR" : "HP", siretOGA, "100", "107", "", "OGA_EDI_TVA", t("DEST_LIB"), "", "",
                             "3", Trim(t("DEST_NUM_VOIE") + " " + t("DEST_NOM_VOIE")), t("DEST_CPLT"), "",
                             t("DEST_VILLE"), t("DEST_CP"), ""));
    if (Trim(t("DEST_NUM_VOIE") + t("DEST_NOM_VOIE") + t("DEST_CPLT")).empty()) message("OGA", "L'adresse n'est pas renseignée.");
    if (Trim(t("DEST_LIB")).empty()) message("OGA", "Le nom n'est pas renseigné.");
    if (siretOGA.size() != 14 || !ControlerSIRET(siretOGA)) message("OGA", "Le numéro de SIRET est incorrect.");
    if (Trim(t("DEST_CP")).empty()) message("OGA", "Le code postal n'est pas renseigné.");
    if (Trim(t("DEST_VILLE")).empty()) message("OGA", "Le bureau distributeur n'est pas renseigné.");
    EcrireSegment(Fichier, NbSegments, SegmentRFF(acd, OGANumAdh));
    if (Trim(OGANumAdh).empty()) message("OGA", "Le N° adhérent chez l'OGA n'est pas renseigné.");
  }
}

void TGenerationEDITVA::EcrireMembresAssujettiUnique(TFichierEDI& Fichier, int32_t& NumeroSequence, int32_t& NbSegments,
                                                     int32_t Annee) {
  TPerimetreAUTVA perimetre;
  perimetre.GenerationDeclarationAssujettiUnique = true;
  perimetre.AnneeDeclaration = Annee;
  perimetre.Charger();
  // Whatever the way out, the next messages read the dossier's own base again.
  struct TRetourDossier {
    TGenerationEDITVA& G;
    ~TRetourDossier() {
      G.Generation3310MAU = G.IncrementerCptFormulaire3310MAU = false;
      G.NomDB = "DB_D_COMPTA";
      if (G.FBaseMembre) G.FBaseMembre->Close();
      G.FBaseMembre.reset();
    }
  } retour{*this};
  // These flags make the methods called below read a member's return, choose the 3310MAU form and
  // number its zones. They are raised after the guard above exists, so that an exception among the
  // members still lowers them.
  Generation3310MAU = IncrementerCptFormulaire3310MAU = true;
  GenerationRbtTVA = GenerationTIC = false;
  CptFormulaire3310MAU = 0;
  for (const TMembrePerimetreAU& m : perimetre.Membres()) {
    if (!TPerimetreAUTVA::MembreDeclaration(m, Annee)) continue;
    // The number rises for each member taking part, before its base is looked for. If the second
    // of three members has no base, the forms sent are numbered 1 and 3.
    ++CptFormulaire3310MAU;
    if (!BaseExiste("D_COMPTA.MDB", m.Cabinet, m.Dossier)) continue;
    // The members' bases are opened one after another under the same alias, so the preceding one
    // must be closed and released before the next is opened.
    if (FBaseMembre) FBaseMembre->Close();
    FBaseMembre.reset();
    FBaseMembre = OuvrirBaseMembreAU(m, "DB_D_EDI3310MAU");
    NomDB = FBaseMembre ? "DB_D_EDI3310MAU" : "DB_D_COMPTA";
    bool neant = false;
    // The members' forms continue the sequence and segment count of the head's message. The nil
    // flag is local to each member and does not reach the head's return.
    EcrireDeclarationTVA(Fichier, NumeroSequence, m.Dossier, neant, NbSegments);
  }
}

void TGenerationEDITVA::PreparerRequete(TLigneJournalEDI& Ligne, const std::string& Reference,
                                        const std::string& TypeDecl, int32_t Annee, int32_t MoisPeriode,
                                        const std::string& Chemin, bool PremierEnvoi) {
  // The row is rebuilt from empty, so a field not set here keeps its default and not the value of
  // an earlier sending. This also clears the recipient, which the callers set afterwards.
  Ligne = TLigneJournalEDI();
  Ligne.CAB_CODE = CodeCabinetEnCours();
  Ligne.DOS_CODE = CodeDossierEnCours();
  Ligne.GET_NUM = Reference;
  Ligne.GET_MILLESIME = Annee;
  Ligne.GET_ROF = EditRefFiscale;
  // The exchange moment is one number, the day before the decimal point and the time after it: its
  // whole part is stored as the date and the rest as the hour, so 0.5 stands for noon.
  Ligne.GET_DATE = std::floor(FDateEchange);
  Ligne.GET_HEURE = FDateEchange - std::floor(FDateEchange);
  Ligne.GET_FICHIER = Chemin;
  Ligne.GET_TYPE_ENVOI = CheckBoxESSAI ? "T" : "R";
  Ligne.GET_TYPE_DECL = TypeDecl;
  Ligne.GET_TYPE_EDI = "T";
  Ligne.GET_PREM_ENVOI = PremierEnvoi;
  Currency paye;
  // The amount paid is that of the first account plus those of the others that have a bank.
  // Without a first bank it stays at zero.
  if (EditIntBqe1 != 0) {
    paye = EditMonnaieRestantDu;
    if (EditIntBqe2 != 0) paye += EditMonnaiePrel2;
    if (EditIntBqe3 != 0) paye += EditMonnaiePrel3;
  }
  Ligne.GET_MTT_TELEREGLER = paye;
  const TDateTime declare = PremierDuMois(MaskEditDeclaration);
  int a = 0, m = 0, j = 0;
  DecodeDate(declare, a, m, j);
  // The period is the first day of MoisPeriode in the declared year, and this month can differ
  // from the declared one for an annual return.
  Ligne.GET_PERIODE = EncodeDate(a, MoisPeriode, 1);
  Ligne.GET_COL_CODE = CodeCollaborateur();
}

void TGenerationEDITVA::GenererFichierEDITVA(bool SeulementRemboursement) {
  // Direct sending needs the tax office as recipient as well as its direct setting. It is settled
  // first, because the file name, the heads and the number of groups depend on it.
  FModeDirect = CheckBoxDestDGI && DGIEnvoiDirect;
  // A generation starts from no prepared log row: rows left by an earlier one that was abandoned (at its
  // control report, say) would be stored with this sending. The refund file of a single taxable person's head
  // is the second file of the same generation and keeps the return's rows.
  if (!SeulementRemboursement)
    RequeteValidation = RequeteValidationDGI = RequeteValidationOGA = RequeteValidationRbt = TLigneJournalEDI();
  FDateEchange = StrToDate(Trim(MaskEditDate));
  TDateTime heure = 0;
  // A fixed date is put before the typed time so that the text parses as a full moment, and its
  // fraction alone is added to the exchange date. An unreadable time leaves the exchange at
  // midnight.
  if (TryStrToDateTime("01/01/2000 " + Trim(MaskEditHeure), heure)) FDateEchange += heure - std::floor(heure);
  const std::string periode = StringReplace(Trim(MaskEditDeclaration), "/", "", rfReplaceAll);
  std::string suffixe;
  if (AcompteTVA) suffixe += "AC";
  if (GroupeTVA) suffixe += "GR";
  if (FModeDirect) suffixe += "DGI";
  if (CheckBoxDestOGA && OGAEnvoiDirect) suffixe = OGADossier;
  if (SeulementRemboursement) suffixe += "-RBT";
  else if (Assujetti == 3) suffixe += "-RAU";
  suffixe += ".TVA";
  int h = 0, n = 0, s = 0, ms = 0;
  DecodeTime(Horloge(), h, n, s, ms);
  // The name joins the file prefix, the month, the time and the suffix. For 03/2026 generated at
  // 09:05, a group return sent direct has "032026-0905GRDGI.TVA" after the prefix.
  const std::string nomFichier = NomFic + periode + Format("-%0.2d%1.2d", h, n) + suffixe;
  // The file is written in the temporary folder, whereas the log row records its path in the
  // creation folder chosen in the window. ListeFicGen keeps the temporary paths of the files
  // produced.
  const std::string chemin = (std::filesystem::path(RepertoireTemporaire) / nomFichier).string();
  const std::string cheminJournal = (std::filesystem::path(EditCheminCreation) / nomFichier).string();
  ListeFicGen.push_back(chemin);
  if (SurTitreAttente) SurTitreAttente(Format("Patientez création du fichier %s...", nomFichier));
  const TDateTime declare = PremierDuMois(MaskEditDeclaration);
  int anneeDeclaree = 0, moisDeclare = 0, jour = 0;
  DecodeDate(declare, anneeDeclaree, moisDeclare, jour);
  const int32_t annee = PerimetreAssujettiUnique ? 2026 : anneeDeclaree;
  // A test is not a first sending. Otherwise the log is searched by the beginning and the end of
  // the file name, since the time in the middle changes from one file to the next.
  const bool premierEnvoi =
      !CheckBoxESSAI && !ExistePremierEnvoiEDI(CodeCabinetEnCours(), CodeDossierEnCours(), NomFic + periode, suffixe);

  TFichierEDI fichier(chemin);
  EcrireEnteteInterchange(fichier, SeulementRemboursement);
  int32_t groupes = 1;
  const std::string emetteur =
      FModeDirect ? (CheckBoxESSAI ? "DT3" : "DT1") : (RadioGroupSIGNE == 1 ? "NON_SECURISE_NON_SIGNE" : "NON_SECURISE_SIGNE");
  fichier.Ecrire(SegmentUNG("INFENT", emetteur, FModeDirect ? "146" : "", FModeDirect ? "EDI_TVA" : "MULTI_DISTRIBUTION",
                            "", FDateEchange, FDateEchange, "1", "D", "00B", "TD2601"));
  int32_t numeroMessage = 0;
  // The kind of the return, and the month of its period: the first of the year for an annual return. A refund
  // request is logged on the same period as its return.
  const std::string type = GroupeTVA ? "G" : (AcompteTVA ? "A" : (Assujetti == 2 ? "3" : (PerimetreAssujettiUnique ? "P" : "N")));
  const bool annuel = EditCodeRegime == "ST" || EditCodeRegime == "AST" || EditCodeRegime == "ADT";
  // An ST annual return of 12/2025 is logged on 01/01/2025, while an instalment of the same regime
  // keeps its declared month.
  const int32_t moisPeriode = annuel && type != "A" ? 1 : moisDeclare;
  if (!SeulementRemboursement) {
    numeroMessage = 1;
    // The flags and the base are set again here, so a previous generation on the same object
    // cannot steer this one to another form or base.
    GenerationRbtTVA = Generation3310MAU = GenerationTIC = false;
    NomDB = "DB_D_COMPTA";
    const std::string reference = ReferenceMessage();
    PreparerRequete(RequeteValidation, reference, type, annee, moisPeriode, cheminJournal, premierEnvoi);
    RequeteValidationDGI = TLigneJournalEDI();
    RequeteValidationOGA = TLigneJournalEDI();
    int32_t segments = 0, sequence = 0;
    bool neant = false;
    EcrireEnteteMessageTVA(fichier, numeroMessage, reference, segments);
    EcrireIdentificationDeclarant(fichier, sequence, segments);
    EcrireDeclarationTVA(fichier, sequence, std::string(), neant, segments);
    // The members' forms go into the head's message, after the head's own zones and before the
    // closing UNT. A nil return of the head carries no member form.
    if (Assujetti == 3 && !PerimetreAssujettiUnique && !neant) EcrireMembresAssujettiUnique(fichier, sequence, segments, annee);
    // The excise form continues the same message, with the same sequence and segment count, and
    // its flag is lowered afterwards so that the refund below does not start with it.
    if (DeclarationTIC) {
      GenerationTIC = true;
      Generation3310MAU = GenerationRbtTVA = false;
      if (SurTexteAttente) SurTexteAttente("Génération de l'entête du groupe fonctionnel...");
      EcrireDeclarationTVA(fichier, sequence, std::string(), neant, segments);
      GenerationTIC = false;
    }
    // The count kept so far includes the UNH but not the closing segment, which has to count
    // itself, hence the one added.
    fichier.Ecrire(SegmentUNT(segments + 1, numeroMessage));
  }
  // A refund request travels as a second message of the return's file. For Assujetti 3 it goes
  // alone into a file of its own, made by the call at the end of this method.
  if (SeulementRemboursement || (RbtTVA && CheckBoxRembTVA && CheckBoxDestDGI && Assujetti != 3)) {
    // Cleared before the zones are written, so that the comparison below concerns this request and
    // not amounts left by an earlier one.
    MttFG = MttDN = Currency();
    GenerationRbtTVA = true;
    Generation3310MAU = GenerationTIC = false;
    NomDB = "DB_D_COMPTA";
    if (SurTexteAttente) SurTexteAttente("Génération de l'entête du groupe fonctionnel...");
    numeroMessage = SeulementRemboursement ? 1 : numeroMessage + 1;
    const std::string reference = ReferenceMessage();
    PreparerRequete(RequeteValidationRbt, reference, "R", annee, moisPeriode, cheminJournal, premierEnvoi);
    RequeteValidationRbt.GET_IDENT_DEST = "DGI";
    int32_t segments = 0, sequence = 0;
    bool neant = false;
    EcrireEnteteMessageTVA(fichier, numeroMessage, reference, segments);
    EcrireIdentificationDeclarant(fichier, sequence, segments);
    EcrireDeclarationTVA(fichier, sequence, std::string(), neant, segments);
    fichier.Ecrire(SegmentUNT(segments + 1, numeroMessage));
    // The general procedure and the special exporters' procedure cannot both ask for money: one of
    // the two amounts has to be zero.
    if (MttFG != Currency() && MttDN != Currency())
      AjouterMessageEDI("", "FG/DN", tmErreur, "",
                        "Procédure générale de remboursement/Procédure spéciale exportateurs\r\nL'un des deux montants doit "
                        "être à zéro.",
                        "");
    GenerationRbtTVA = false;
  }
  // The last message number is also the number of messages in the group: 1 for a return or a
  // refund alone, 2 for both.
  fichier.Ecrire(SegmentUNE(numeroMessage, std::to_string(groupes)));
  if (FModeDirect) {
    ++groupes;
    fichier.Ecrire(GenererMessageAUTACK(groupes));
  }
  // The closing segment states the number of groups, 2 when the signature group was added and 1
  // otherwise, and repeats the reference given in the interchange head.
  fichier.Ecrire(SegmentUNZ(groupes, EditRefSysteme + EditRefEmet));
  fichier.Fermer();
  // The refund file is made once the return's file is closed. This second pass runs with
  // SeulementRemboursement true, which excludes it from this condition, so the call cannot repeat
  // itself. It keeps the log rows prepared for the return.
  if (!SeulementRemboursement && RbtTVA && CheckBoxRembTVA && CheckBoxDestDGI && Assujetti == 3) GenererFichierEDITVA(true);
}

}  // namespace kel
