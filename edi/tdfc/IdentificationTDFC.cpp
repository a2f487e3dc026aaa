// The identification forms that open every message of the tax package: F-IDENTIF for the tax
// administration and most recipients, OGID00 for an approved management centre.
#include <cmath>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "edi/HistoriqueEDI.h"
#include "edi/tdfc/GenerationTDFC.h"
#include "edi/tdfc/OutilsTDFC.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELFormater.h"

namespace kel {

using namespace tdfc;

namespace {

// The commons row of the open dossier, or null.
std::unique_ptr<TKELQuery> LigneDossier() {
  // The caller owns the query, already placed on its row. A null return makes both identification
  // forms leave out the zones drawn from the row and write the others.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMMUN", Format("SELECT * FROM DOSSIER WHERE CAB_CODE = %s AND DOS_CODE = %s",
                            Litteraux().Texte(CodeCabinetEnCours()), Litteraux().Texte(CodeDossierEnCours())));
  if (q->Eof()) return nullptr;
  return q;
}

// A dossier parameter kept as text that stands for a ticked box.
bool TexteCoche(const std::string& Valeur) {
  // Any text outside this list counts as ticked, whatever the case or the spaces around it: " non
  // " is unticked, "X" or "1" is ticked.
  const std::string v = UpperCase(Trim(Valeur));
  return !Parmi(v, {"", "0", "N", "NON", "F", "FAUX", "FALSE"});
}

}  // namespace

void TGenerationTDFC::EcrireSequenceZone(int32_t& NbZones, int32_t& NbSegments, std::string& Sortie,
                                         const std::string& Balise, const std::string& CodeZone,
                                         const std::string& CodeFormulaire) const {
  // Opens a zone with its SEQ and IND segments and counts both. The caller counts each segment it
  // adds after them, so a zone holding one CCI and one CAV raises NbZones by 1 and NbSegments by
  // 4. NbZones goes up first because SEQ carries the number of the new zone.
  ++NbZones;
  ++NbSegments;
  Sortie += SegmentSEQ(NbZones);
  ++NbSegments;
  Sortie += SegmentIND(Millesime, 0, 0, "", CodeFormulaire, CodeZone, Balise);
}

std::string TGenerationTDFC::CodeFormeJuridique(const std::string& CodeStatut) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMMUN", Format("SELECT STA_ABRG FROM STATUT WHERE STA_CODE = %s", Litteraux().Texte(CodeStatut)));
  // The abbreviation must match exactly once trimmed: "SARL" gives "SRL" and "SCI" gives "SC". A
  // missing status, an empty abbreviation or one outside the table falls through to "ENT".
  const std::string abrege = q->Eof() ? std::string() : Trim(q->FieldByName("STA_ABRG").AsString());
  static const std::pair<const char*, const char*> Codes[] = {
      {"IND", "IND"},  {"SEF", "SEF"},  {"SNC", "SNC"},  {"SCI", "SC"},     {"SCM", "SCM"}, {"GAEC", "GEC"},
      {"GFA", "GFA"},  {"EARL", "ARL"}, {"SCEA", "SEA"}, {"SARL", "SRL"},   {"EURL", "ERL"}, {"SELARL", "SLR"},
      {"SA", "SA"},    {"GIE", "GIE"},  {"EI", "EI"},    {"ASS", "ASS"}};
  for (const auto& [abrg, code] : Codes)
    if (abrege == abrg) return code;
  return "ENT";
}

// Both forms write the provisional filing date only under this test. The filing kind looks at
// DepotProvisoire alone, so a provisional filing without a date is sent as "DPR" with no date
// zone.
bool TGenerationTDFC::ProvisoireComplet() const { return DepotProvisoire && DateDepotProvisoire != 0; }

void TGenerationTDFC::GenererFicheIdentification(int32_t& NbZones, int32_t /*NbMessages*/, std::string& Sortie,
                                                 bool CFE, bool CVAE, const std::string& CodeGroupe,
                                                 int32_t& NbSegments) {
  static const std::string F = "F-IDENTIF";
  // Sortie is replaced, not appended to, while NbZones and NbSegments go on from the caller's
  // values.
  Sortie.clear();
  PresenceFIDENTIF = true;
  DefinirZoneEnCours("Fiche dossier", "", 0, 0, "");
  const std::string plan = PlanReferenceDossier();
  const char imposition = ImpositionDossier();
  const std::string regime = RegimeFiscalDossier();
  // The second letter completes the regime of farm dossiers below; a regime shorter than two
  // characters gives an empty string instead of an out-of-range substr.
  const std::string lettre2 = regime.size() >= 2 ? regime.substr(1, 1) : std::string();
  // These defaults stand when the dossier has no row: the name and NAF zones are then missing, and
  // the choices below see an empty country and no cessation.
  bool etranger = false, imposeFR = false;
  int32_t arret = 0;
  std::string pays;

  if (std::unique_ptr<TKELQuery> d = LigneDossier()) {
    etranger = d->FieldByName("DOS_ETRANGER").AsBoolean();
    imposeFR = d->FieldByName("DOS_IMPOSITION_FR").AsBoolean();
    arret = d->FieldByName("DOS_ARRET_ACTIVITE").AsInteger();
    pays = d->FieldByName("DOS_PAYS").AsString();
    const std::string rs = Trim(d->FieldByName("DOS_RS").AsString());
    // For a legal person the name is DOS_RS alone; for a natural person the first name follows it.
    const std::string nom =
        d->FieldByName("DOS_MORALE").AsBoolean() ? rs : rs + " " + Trim(d->FieldByName("DOS_PRENOM").AsString());
    EcrireSequenceZone(NbZones, NbSegments, Sortie, "NAD", "AA", F);
    ++NbSegments;
    Sortie += SegmentNAD("ZZZ", d->FieldByName("DOS_SIREN").AsString(), "100", "ZZZ", "", nom, "", "", "",
                         d->FieldByName("DOS_NUM_VOIE").AsString() + " " + d->FieldByName("DOS_NAT_VOIE").AsString(),
                         d->FieldByName("DOS_CPLT").AsString(), d->FieldByName("DOS_HAMEAU").AsString(),
                         d->FieldByName("DOS_BUREAU").AsString(), d->FieldByName("DOS_POSTAL").AsString(), pays);
    const std::string naf = d->FieldByName("DOS_NAF").AsString();
    EcrireSequenceZone(NbZones, NbSegments, Sortie, "RFF", "AB", F);
    ++NbSegments;
    Sortie += SegmentRFF("ZZZ", naf);
    // The zone has already been written when the check is made: a wrong code is reported but still
    // sent. The check bears on the length only, five characters once trimmed.
    if (Trim(naf).empty() || Trim(naf).size() != 5)
      AjouterErreurEDI(naf, "Le code NAF n'est pas renseigné correctement.", tmErreur);
  }

  // An empty value leaves the CCI without its CAV, three segments instead of four. The cessation
  // zone depends on this when DOS_ARRET_ACTIVITE is neither 0, 1, 2 nor 3.
  auto caracteristique = [&](const char* Zone, const char* Code, const std::string& Valeur) {
    EcrireSequenceZone(NbZones, NbSegments, Sortie, "CCI", Zone, F);
    ++NbSegments;
    Sortie += SegmentCCI(Code);
    if (Valeur.empty()) return;
    ++NbSegments;
    Sortie += SegmentCAV(Valeur, Code);
  };

  // Tax category.
  std::string categorie;
  // The first match wins, so the order counts: AGR or NOT with imposition 'S' must be caught
  // before the plain AGR and NOT cases. NOT gives "BI" with 'S' and "BC" otherwise; a plan named
  // in no branch, such as SCI, gives "RF".
  if (CVAE || CFE) categorie = "FL";
  else if (Parmi(plan, {"AGR", "NOT"}) && imposition == 'S') categorie = "BI";
  else if (plan == "AGR") categorie = "BA";
  else if (Parmi(plan, {"BIC", "SCM", "ASS"})) categorie = "BI";
  else if (Parmi(plan, {"BNC", "BNA", "NOT"})) categorie = "BC";
  else categorie = "RF";
  caracteristique("BA", "TCF", categorie);

  // Tax regime.
  const bool regimeSimplifie = regime == "RS" || regime == "SS";
  std::string regimeEDI;
  // A group code overrides everything, then CVAE, then CFE. An AGR dossier of regime "RN" gives
  // "RN" with imposition 'S' and "BN" otherwise. The foreign test comes ahead of the SCM and BIC
  // branches, so a foreign SCM is "SE" or "NE" rather than "MS" or "MN", but behind the farm and
  // BNC ones, which it does not touch.
  if (!CodeGroupe.empty()) regimeEDI = CodeGroupe;
  else if (CVAE) regimeEDI = "CV";
  else if (CFE) regimeEDI = "CF";
  else if (plan == "AGR" || (plan == "NOT" && imposition != 'R')) regimeEDI = (imposition == 'S' ? "R" : "B") + lettre2;
  else if (Parmi(plan, {"BNC", "BNA"}) || (plan == "NOT" && imposition == 'R')) regimeEDI = "DC";
  else if (etranger || (Parmi(plan, {"BIC", "SCM"}) && !CodePaysFrance(pays, 0) && !imposeFR))
    regimeEDI = regimeSimplifie ? "SE" : "NE";
  else if (plan == "SCM") regimeEDI = regimeSimplifie ? "MS" : "MN";
  else if (Parmi(plan, {"BIC", "ASS"})) regimeEDI = regimeSimplifie ? "RS" : "RN";
  else if (plan == "SCI") regimeEDI = "72";
  else regimeEDI = "TR";
  caracteristique("BB", "TRF", regimeEDI);

  // Tax kind.
  if (!CVAE && !CFE && (Parmi(plan, {"BIC", "SCM", "ASS"}) || (Parmi(plan, {"AGR", "NOT"}) && imposition == 'S'))) {
    // The error does not stop the form: the zone below is still written, here with "IS".
    if (plan == "SCM" && imposition != 'R') AjouterErreurEDI("", "Un dossier en régime SCM ne peut-être de type IS.", tmErreur);
    caracteristique("BC", "TBS", imposition == 'R' ? "IR" : "IS");
  }

  // Cessation.
  if (arret != 0) caracteristique("BD", "TCD", arret == 1 || arret == 2 ? "CSS" : (arret == 3 ? "DCD" : ""));

  // Filing kind.
  caracteristique("BF", "TDP", DepotProvisoire ? "DPR" : "NOR");

  // The exercise declared and the one before it.
  const bool anterieur = ExerciceAnterieur || (Generation2258 && GroupeExerciceAnterieur()) ||
                         (CFE && FinExercice() > std::floor(Now()) && FinExerciceNMoins(1) > 0);
  // Index 0 is the current exercise, 1 the one before. For CFE the previous one is taken while the
  // current one is still running, provided it exists: with an end on 31 December, a form made on
  // 15 June declares exercise 1. The floor removes the time of day, so an exercise ending today no
  // longer counts as running.
  const int32_t i = anterieur ? 1 : 0;
  const TDateTime debut = DebutExerciceNMoins(i), fin = FinExerciceNMoins(i);
  auto date = [&](const char* Zone, TDateTime D) {
    EcrireSequenceZone(NbZones, NbSegments, Sortie, "DTM", Zone, F);
    ++NbSegments;
    Sortie += SegmentDTM("ZZZ", "SSAAMMJJ", D);
  };
  auto mois = [&](const char* Zone, TDateTime Deb, TDateTime Fin) {
    EcrireSequenceZone(NbZones, NbSegments, Sortie, "DTM", Zone, F);
    ++NbSegments;
    // The length goes out as text in whole months with the unit "Mois", in the same DTM segment
    // that carries dates elsewhere.
    Sortie += SegmentDTM("ZZZ", std::to_string(KELDateHeure::NbMoisPeriode(Deb, Fin)), "Mois");
  };
  date("CA", debut);
  date("CB", fin);
  mois("CC", debut, fin);
  // The comparison exercise is counted from i, so it is number 2 when the form declares number 1.
  // An end date of 0 means there is none, and both zones are left out.
  if (FinExerciceNMoins(i + 1) > 0 && !Parmi(plan, {"BNC", "BNA", "NOT"})) {
    date("CD", FinExerciceNMoins(i + 1));
    mois("CE", DebutExerciceNMoins(i + 1), FinExerciceNMoins(i + 1));
  }
  if (ProvisoireComplet()) date("CF", DateDepotProvisoire);

  EcrireSequenceZone(NbZones, NbSegments, Sortie, "CUX", "DA", F);
  ++NbSegments;
  Sortie += SegmentCUX("3", "EUR");

  // CVAE is tested before CFE, as for the regime, so the reference and the regime code agree if
  // both are set.
  std::string reference = RefFiscale;
  if (CVAE) {
    reference = RefFiscaleCVAE;
  } else if (CFE) {
    reference = RefFiscaleCFE;
  } else if (CodeGroupe == "GT" && Commence(RefFiscale, "IS")) {
    // A reference recorded for the group head is preferred. Failing that, it is built from the
    // dossier's own by replacing the leading "IS": "IS1" becomes "ISGROUPE1".
    reference = LireReferenceObligationFiscale("TDFCTETE");
    if (reference.empty()) reference = "ISGROUPE" + RefFiscale.substr(2);
  }
  EcrireSequenceZone(NbZones, NbSegments, Sortie, "RFF", "KD", F);
  ++NbSegments;
  Sortie += SegmentRFF("ZZZ", reference);
}

// The existence of the row is the whole answer; no value is read from it.
// GenererFicheIdentification asks only when Generation2258 is set.
bool TGenerationTDFC::GroupeExerciceAnterieur() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT EC_CODE FROM EXTRA_COMPTABLE WHERE EC_CODE = 'DPP_GRP_EXERCICE' AND EC_LIB = 'NM1'");
  return !q->Eof();
}

void TGenerationTDFC::GenererIdentificationOGA(int32_t& NbZones, int32_t /*NbMessages*/, std::string& Sortie,
                                               int32_t& NbSegments) {
  static const std::string F = "OGID00";
  // As in the other form, the text starts afresh while the counters carry on.
  Sortie.clear();
  // Unlike the lambda of the same name in GenererFicheIdentification, this one writes the CAV even
  // for an empty value, so each call counts four segments.
  auto caracteristique = [&](const char* Zone, const char* Code, const std::string& Valeur) {
    EcrireSequenceZone(NbZones, NbSegments, Sortie, "CCI", Zone, F);
    ++NbSegments;
    Sortie += SegmentCCI(Code);
    ++NbSegments;
    Sortie += SegmentCAV(Valeur, Code);
  };
  auto date = [&](const char* Zone, TDateTime D) {
    EcrireSequenceZone(NbZones, NbSegments, Sortie, "DTM", Zone, F);
    ++NbSegments;
    Sortie += SegmentDTM("", "SSAAMMJJ", D);
  };
  auto nom = [&](const char* Zone, const std::string& Nom) {
    EcrireSequenceZone(NbZones, NbSegments, Sortie, "NAD", Zone, F);
    ++NbSegments;
    Sortie += SegmentNAD("", "", "", "", "", Nom, "", "", "", "", "", "", "", "", "");
  };
  auto reference = [&](const char* Zone, const std::string& Valeur) {
    // The return comes before the zone is opened, so an empty value uses no zone number and no
    // segment count.
    if (Valeur.empty()) return;
    EcrireSequenceZone(NbZones, NbSegments, Sortie, "RFF", Zone, F);
    ++NbSegments;
    Sortie += SegmentRFF("ZZZ", Valeur);
  };

  if (std::unique_ptr<TKELQuery> d = LigneDossier()) {
    caracteristique("AB", "TFJ", CodeFormeJuridique(d->FieldByName("STA_CODE").AsString()));
    date("BA", d->FieldByName("DOS_DEB_EX0").AsDateTime());
    date("BB", d->FieldByName("DOS_FIN_EX0").AsDateTime());
  }
  if (ProvisoireComplet()) date("BC", DateDepotProvisoire);
  EcrireSequenceZone(NbZones, NbSegments, Sortie, "CUX", "CC", F);
  ++NbSegments;
  Sortie += SegmentCUX("3", "EUR");
  nom("FA", NomEditeur);
  nom("FB", NomLogiciel);

  // Without a PARAMETRE row the three stay empty, which drops zones DC, EA and EB without an
  // error.
  std::string adherent, famille, libre;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT PAR_ADHER_SCONS, PAR_ACT_FAMILLE_OGA, PAR_ACT_LIBRE_OGA FROM PARAMETRE");
    if (!q->Eof()) {
      adherent = q->FieldByName("PAR_ADHER_SCONS").AsString();
      famille = q->FieldByName("PAR_ACT_FAMILLE_OGA").AsString();
      libre = q->FieldByName("PAR_ACT_LIBRE_OGA").AsString();
    }
  }
  const char typeCabinet = DataModuleBDDCommun().EnregCabinet().CAB_TYPE;
  // Zone DC exists only as a tick: when the practice is of another type or the box is unticked,
  // nothing is written rather than a negative value.
  if ((typeCabinet == 'E' || typeCabinet == 'A') && TexteCoche(adherent)) caracteristique("DC", "TBX", "X");
  // This zone is written in both cases, "1" for a corrective return and "2" for any other.
  caracteristique("DL", "T1N", DeclarationRectificative ? "1" : "2");
  reference("EA", famille);
  reference("EB", libre);

  // The centre's situation as to VAT.
  auto extra = [](const char* Code) {
    return KELBdd::CreerRequete("DB_D_COMPTA",
                                Format("SELECT EC_LIB, EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = %s AND EC_MOIS = 0",
                                       Litteraux().Texte(Code)));
  };
  std::string situation;
  {
    std::unique_ptr<TKELQuery> q = extra("OGBIC03Q8");
    if (!q->Eof()) situation = q->FieldByName("EC_LIB").AsString();
  }
  if (!situation.empty()) {
    // Only the first character of the label counts as the choice, so a label starting with "4"
    // gives "4". The substr is valid because the label is known not to be empty.
    const std::string choix = situation.substr(0, 1);
    caracteristique("DA", "T1N", choix);
    if (choix == "4") {
      std::unique_ptr<TKELQuery> q = extra("OG91Q8");
      const double taux = q->Eof() ? 0.0 : q->FieldByName("EC_V0").AsFloat();
      // Only choice 4 carries a rate. A missing row is treated as a rate of 0, and in both cases
      // zone EC is left out and no error is raised.
      if (taux != 0.0) {
        EcrireSequenceZone(NbZones, NbSegments, Sortie, "PCD", "EC", F);
        ++NbSegments;
        Sortie += SegmentPCD("ZZZ", ktc4Decimales, Currency::DepuisDouble(taux));
      }
    }
  } else {
    const std::string plan = PlanReferenceDossier();
    // The state named in the message follows the dossier's plan: OGBIC03 for BIC, OGBA03 for AGR,
    // OGBNC05 for any other.
    const std::string etat = plan == "BIC" ? "OGBIC03" : (plan == "AGR" ? "OGBA03" : "OGBNC05");
    // Zone DA is then absent, but the zones already in Sortie stay; the caller learns of the gap
    // through the recorded error alone.
    AjouterErreurEDI("", "La situation de l'OGA au regard de la TVA n'est pas renseignée ! ", tmErreur,
                     "(A renseigner Fichiers-Paramètres-Destinataires-OGA, ou directement sur l'état " + etat + ").");
  }
}

}  // namespace kel
