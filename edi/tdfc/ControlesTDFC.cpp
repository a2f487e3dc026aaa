// The EDI-TDFC window's checks before a generation. The order of the checks is the order the user sees the
// messages in: a failed check does not stop the later ones unless they run "while passed" (only when nothing
// failed yet), so one click may show several messages.
#include "edi/tdfc/ControlesTDFC.h"

#include <cctype>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "edi/tdfc/GenerationTDFC.h"
#include "edi/tdfc/OutilsTDFC.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"

namespace kel {

using tdfc::Parmi;

namespace {

// This is the blank date field with its separators. Trim does not empty it, so it has to be
// compared as a whole.
constexpr const char* DateVide = "  /  /    ";
// Currency is built from its raw scaled integer, hence the multiplication by Echelle to mean
// 152500 units.
const Currency SeuilCVAE = Currency::DepuisBrut(152500 * Currency::Echelle);

// The cast matters because std::isdigit is undefined for negative values, which an accented
// character in a signed char would give.
bool EstChiffre(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// One object serves one run. It keeps a reference to the caller's settings, which must outlive it,
// and gathers the outcome in R. R.Passe starts true and is never set back to true once a check has
// failed, which is what lets later checks test it to stay quiet.
class TControles {
public:
  explicit TControles(const TSaisieControlesTDFC& S) : S(S) {}

  TResultatControlesTDFC Executer();

private:
  const TSaisieControlesTDFC& S;
  TResultatControlesTDFC R;

  // The message is shown at once and then recorded, so Echecs follows the display order.
  void Echec(const std::string& Message, TControleTDFC Controle = TControleTDFC::Aucun, TPageTDFC Page = TPageTDFC::Aucune,
             TMsgDlgType Type = mtWarning) {
    AfficherMessage(Message, Type, mbOKSeul);
    R.Echecs.push_back({Message, Controle, Page});
    R.Passe = false;
  }
  // Despite the milder icon this is a failure like the others: it goes through Echec and clears
  // R.Passe.
  void Information(const std::string& Message, TControleTDFC Controle = TControleTDFC::Aucun,
                   TPageTDFC Page = TPageTDFC::Aucune) {
    Echec(Message, Controle, Page, mtInformation);
  }
  // A question answered No fails.
  void Question(const std::string& Message, TControleTDFC Controle = TControleTDFC::Aucun) {
    // A Yes leaves no trace in the result. Any other answer counts as a refusal.
    if (AfficherMessage(Message, mtWarning, mbYesNo) == mrYes) return;
    R.Echecs.push_back({Message, Controle, TPageTDFC::Aucune});
    R.Passe = false;
  }
  // Returns null for a grouping absent from the table, which callers treat differently from one
  // present with an empty text. The pointer leads into the caller's map.
  const TChiffreCleControle* Chiffre(const char* Code) const {
    const auto i = S.ChiffresCles.find(Code);
    return i == S.ChiffresCles.end() ? nullptr : &i->second;
  }
  bool TexteRempli(const char* Code) const {
    const TChiffreCleControle* c = Chiffre(Code);
    return c && !c->Texte.empty();
  }
  // The comparison is strict: 152499 is under the threshold, 152500 is not. When the prior year's
  // CVAE is filed the N-1 amount is judged instead. An absent code is never under the threshold.
  bool CASousSeuil(const char* Code) const {
    const TChiffreCleControle* c = Chiffre(Code);
    return c && (S.CVAEAnterieur ? c->N1 : c->N) < SeuilCVAE;
  }
  // Any of these three sendings lifts the need to select a state and the reminder about the OGA
  // recipient.
  bool EnvoiSpecial() const { return S.AttestationOG || S.CompteRenduMission || S.ExamenConformite; }

  void ControlerEcrituresEtMiseEnPage();
  void ControlerReferences();
  void ControlerFenetre();
  void ControlerEtats();
};

// Executer stops after this step if it fails, so the user settles these points before seeing
// messages about the fields.
void TControles::ControlerEcrituresEtMiseEnPage() {
  TDateTime date = S.FinExercice;
  // A provisional filing looks for unvalidated entries up to its own date. If that date cannot be
  // read, the exercise's end is kept here and ControlerFenetre reports the bad date later.
  if (S.DepotProvisoire && S.DateDepotProvisoire != DateVide) {
    TDateTime d;
    if (TryStrToDate(S.DateDepotProvisoire, d)) date = d;
  }
  // The callback is tested before the call because an empty std::function would throw. It is not
  // called at all for a prior-year CVAE or 2257 filing.
  if (!S.CVAEAnterieur && !S.P2257Anterieur && S.EcrituresNonValidees && S.EcrituresNonValidees(date)) {
    // With BlocageEDI at "0", or a prior-year conformity examination, the user may go on by
    // answering Yes. Otherwise the generation is refused.
    if (S.BlocageEDI == "0" || (S.ExamenConformite && S.ExamenConformiteAnterieur))
      Question("ATTENTION ! Il existe des écritures non validées pour la période demandée !\r\nVoulez-vous continuer ?");
    else
      Echec("GENERATION IMPOSSIBLE ! Il existe des écritures non validées pour la période demandée !");
  }
  // The test is strict: with the default threshold of 2026, a layout year of 2026 asks nothing and
  // 2027 asks the question.
  if (R.Passe && S.AnneeMiseEnPage2050 > S.Millesimes.SeuilMiseEnPage)
    Question("Attention ! Êtes-vous sûr d'avoir saisi votre liasse avec le millésime " + S.Millesime +
             " ? Voulez-vous continuer ?");
}

// Most checks here do not look at R.Passe, so a wrong year, two wrong references and a wrong
// e-mail can show four messages in one run.
void TControles::ControlerReferences() {
  int32_t annee = 0;
  TDateTime premierJanvier;
  // The year must be a number and also one that makes a real first of January. Whether it is an
  // accepted year is checked later, in ControlerFenetre.
  if (!TryStrToInt(S.Millesime, annee) || !TryEncodeDate(annee, 1, 1, premierJanvier))
    Echec("Erreur dans la saisie du millésime !", TControleTDFC::Millesime);

  const std::string rof = Trim(S.RefFiscale);
  if (rof.empty()) {
    Information("La référence d'obligation fiscale n'est pas renseignée !", TControleTDFC::RefFiscale);
  } else if (!RefFiscaleBienFormee(S.RefFiscale)) {
    Echec("Référence d'obligation fiscale incorrecte !", TControleTDFC::RefFiscale);
  } else if (R.Passe && !S.ActivationContinuer) {
    // Comparing with the dossier comes last, on a well-formed reference, when nothing has failed
    // and ActivationContinuer is off. An empty expected prefix means that nothing is required.
    std::string texte;
    const std::string attendu = PrefixeRefFiscaleAttendu(S.PlanReference, S.Imposition, &texte);
    if (!attendu.empty() && attendu != PrefixeRefFiscale(S.RefFiscale))
      Echec("Référence d'obligation fiscale incorrecte !\r\nLe type de dossier et le type d'imposition ne correspondent "
            "pas au code ROF renseigné !\r\n" + texte,
            TControleTDFC::RefFiscale);
  }

  // Trim serves the emptiness test alone. The format is read on the text as typed: "CVAE1" passes,
  // while "CVAE", "CVAEX" and " CVAE1" fail. The size test comes before index 4 is read.
  const std::string cvae = Trim(S.RefFiscaleCVAE);
  if (cvae.empty())
    Information("La référence d'obligation fiscale CVAE n'est pas renseignée !", TControleTDFC::RefFiscaleCVAE);
  else if (S.RefFiscaleCVAE.compare(0, 4, "CVAE") != 0 || S.RefFiscaleCVAE.size() < 5 || !EstChiffre(S.RefFiscaleCVAE[4]))
    Echec("Référence d'obligation fiscale CVAE incorrecte !", TControleTDFC::RefFiscaleCVAE);

  const std::string mail = Trim(S.EMailDossier);
  // The e-mail test is minimal: an '@' and at least three characters. A failure also asks the
  // window to put the original address back.
  if (mail.empty() || mail.find('@') == std::string::npos || S.EMailDossier.size() < 3) {
    Echec("L'adresse E-mail du dossier est incorrecte !", TControleTDFC::EMailDossier);
    R.RemettreEMail = true;
  }
}

// Every check here requires R.Passe, so at most one of them shows a message, and none does if
// ControlerReferences has already failed.
void TControles::ControlerFenetre() {
  if (R.Passe && S.AttestationOG && Trim(S.NumOrigineDeclaration).empty())
    Echec("Le numéro d'origine de la déclaration fiscale est obligatoire !", TControleTDFC::NumOrigine);
  if (R.Passe && !EnvoiSpecial() && S.EtatsTransmis.empty())
    Echec("Il faut sélectionner au moins un état !", TControleTDFC::Etats, TPageTDFC::Etats);
  if (R.Passe && !S.CheminCreationExiste)
    Echec("Le chemin de création n'est pas valide !", TControleTDFC::CheminCreation, TPageTDFC::Destination);
  if (R.Passe && S.DepotProvisoire) {
    TDateTime d = 0;
    // Both blank forms are recognised: the untouched mask and a text made of spaces.
    const bool vide = S.DateDepotProvisoire == DateVide || Trim(S.DateDepotProvisoire).empty();
    // A provisional filing needs its date: a blank one is no date either.
    if (vide || !TryStrToDate(S.DateDepotProvisoire, d))
      Echec("La date de dépôt provisoire est incorrecte !", TControleTDFC::DateDepotProvisoire, TPageTDFC::Information);
    // The exercise's end itself is no provisional date: the filing is then a final one.
    if (R.Passe && !vide && static_cast<int64_t>(d) >= static_cast<int64_t>(S.FinExercice))
      Echec("La date de dépôt provisoire ne peut pas être après la date de fin d'exercice N !",
            TControleTDFC::DateDepotProvisoire, TPageTDFC::Information);
  }
  if (R.Passe && S.Siret.size() != 14)
    Echec("Le numéro de SIRET est incomplet !", TControleTDFC::Siret, TPageTDFC::Information);
  // With at least one recipient, the second branch applies to a send to the DGI from a dossier
  // that has an OGA. Kinds "D" alone fail and "DO" pass; "C" alone is not concerned.
  if (R.Passe && S.NbDestinataires == 0)
    Echec("Il faut sélectionner au moins un destinataire !", TControleTDFC::Destinataires, TPageTDFC::Destination);
  else if (R.Passe && !S.CVAEAnterieur && !S.P2257Anterieur && !EnvoiSpecial() &&
           S.TypesDestinataires.find('D') != std::string::npos && !Trim(S.IdOGA).empty() &&
           S.TypesDestinataires.find('O') == std::string::npos)
    Echec("Un destinataire OGA a été indiqué dans votre fiche paramétrage du dossier.\rDans cet envoi vers la DGI, vous "
          "n'avez pourtant pas indiqué de destinataire OGA conformément à vos obligations.",
          TControleTDFC::Destinataires, TPageTDFC::Destination);
  if (R.Passe && !S.FiscaleNormale && !S.SocieteMembre && !S.SocieteTete)
    Echec("Il faut sélectionner un type de déclaration !", TControleTDFC::FiscaleNormale, TPageTDFC::Destination);
  int32_t annee = 0;
  // The returned value can be ignored: an unreadable year has already failed in
  // ControlerReferences, so R.Passe is false and the tests below do nothing.
  TryStrToInt(S.Millesime, annee);
  if (R.Passe && annee != S.Millesimes.Premier && annee != S.Millesimes.Dernier)
    Information(Format("Le millésime cerfas \"%s\" est incorrect !\rSeuls les millésimes \"%d\" et \"%d\" sont autorisés.",
                       S.Millesime.c_str(), S.Millesimes.Premier, S.Millesimes.Dernier),
                TControleTDFC::Millesime, TPageTDFC::Information);
  // This comes after the accepted years, so it concerns a valid one. With the defaults, 2025 is
  // accepted but asks for confirmation, and 2026 asks nothing.
  if (R.Passe && annee == S.Millesimes.Anterieur)
    Question(Format("Le millésime cerfas \"%s\" est le millésime N-1 !\rVoulez-vous continuer la génération ?",
                    S.Millesime.c_str()),
             TControleTDFC::Millesime);
}

// The loop judges the states one at a time and notes whether the two OGBNC states are present.
// Their combination can be judged only after the whole list has been read.
void TControles::ControlerEtats() {
  bool ogbnc05 = false, ogbnc06 = false;
  for (const std::string& e : S.EtatsTransmis) {
    if (e == "1330CVAE") {
      // The exemption concerns a dossier with CVAE_COCHE filled that is neither "SCM", nor an
      // integrated company, nor a group head.
      if (R.Passe && S.PlanReference != "SCM" && !S.SocieteIntegree && !S.TeteGroupe && TexteRempli("CVAE_COCHE"))
        Information("Vous avez sélectionné l'état 1330CVAE !\rVous êtes mono-établissement, vous êtes dispensé du dépôt "
                    "de cet état !\rVeuillez ne pas le sélectionner !");
      if (R.Passe && CASousSeuil("CVAE_CA_REFER"))
        Question("Le chiffre d'affaires est inferieur à 152500 Euros. Vous n'avez pas à envoyer de 1330CVAE !\rVoulez-vous "
                 "continuer la génération ?");
    }
    if (R.Passe && Parmi(e, {"2033E", "2035E", "2059E", "2072E"}) && TexteRempli("CVAE_COCHE") &&
        CASousSeuil("CVAE_CA_REFEREN"))
      Information("Le chiffre d'affaires est inferieur à 152500 Euros.\rvous n'avez pas à renseigner les informations CVAE "
                  "dans l'état " + e + "\rVous devez enlever la coche mono-établissement !");
    if (e == "DECLOYER" && !S.CompteRenduMission && !S.ExamenConformite) {
      // If DL_ANNEE was not computed the check is skipped. If it was, an empty text, a text that
      // is no number, or a year outside 2025 to 2027 all count as nothing to declare.
      if (const TChiffreCleControle* a = Chiffre("DL_ANNEE"); R.Passe && a) {
        int32_t annee = 0;
        if (a->Texte.empty() || !TryStrToInt(a->Texte, annee) || annee < 2025 || annee > 2027)
          Information("Vous avez sélectionné l'état de déclaration des loyers,\rbien que vous n'ayez pas d'information à "
                      "déclarer !\rVeuillez ne pas sélectionner cet état !");
      }
      // An exercise ending after today leads to the prior exercise, whose start date must then be
      // known; 0 stands for a date not filled in.
      if (R.Passe && static_cast<int64_t>(S.FinExercice) > static_cast<int64_t>(S.Aujourdhui) && S.DebutExerciceN1 == 0)
        Information("Vous avez sélectionné la déclaration des loyers pour l'exercice N-1.\rLa date de cet exercice n'est "
                    "pas renseignée !\rVeuillez :\r       - soit ne pas sélectionner cet état.\r       - soit renseigner les "
                    "dates de l'exercice antérieur dans les paramètres du dossier !");
    }
    // This does not depend on the state in hand. R.Passe keeps the message from coming back on
    // each turn of the loop.
    if (R.Passe && S.CompteRenduMission && TexteRempli("CRM_SITNON")) {
      bool omis = true;
      for (const char* c : {"CRM_DEFCOM", "CRM_ABSREP", "CRM_REPINC", "CRM_DES", "CRM_DEFCOJUST"}) {
        const TChiffreCleControle* r = Chiffre(c);
        // The omission is reported only when all five groupings exist and all are empty. One
        // missing from the table is enough to withhold the message.
        if (!r || !r->Texte.empty()) omis = false;
      }
      if (omis)
        Information("Vous avez sélectionné le compte rendu de mission OGA.\rvous avez coché \"Situation ne permettant pas "
                    "...\"\ret vous avez omis de cocher les raisons, ou de compléter les anomalies.");
    }
    if (e == "OGBNC05" || e == "OGBNC06") {
      (e == "OGBNC05" ? ogbnc05 : ogbnc06) = true;
      const TChiffreCleControle* q8 = Chiffre("OGBIC03Q8");
      if (R.Passe && q8 && q8->Texte == "1")
        Information("Vous avez sélectionné l'état OGBNC05 ou OGBNC06 et votre dossier est exonéré de TVA !\rVeuillez ne "
                    "pas sélectionner ce ou ces états !");
      if (R.Passe && q8 && q8->Texte == "2")
        Information("Vous avez sélectionné l'état OGBNC05 ou OGBNC06 et votre dossier est en franchise totalité !\rVeuillez "
                    "ne pas sélectionner ce ou ces états !");
    }
  }
  // The combination checks below wait until every state has passed.
  if (!R.Passe) return;
  auto coche = [&](const char* Code) {
    const TChiffreCleControle* c = Chiffre(Code);
    // The box counts as ticked for the exact text "X"; an absent code counts as not ticked.
    return c && c->Texte == "X";
  };
  if (ogbnc05 && ogbnc06)
    Information("Vous avez sélectionné les états OGBNC05 et OGBNC06.\rCette sélection simultanée est incompatible, "
                "veuillez la modifier !");
  else if (ogbnc05 && !coche("35CD"))
    Information("Vous avez sélectionné l'état OGBNC05 sans choix sur le 2035A en zone AL (Créances-Dettes)!");
  // This needs its own R.Passe test, because the chain above may just have failed with both states
  // selected.
  if (R.Passe && ogbnc06 && !coche("35RD"))
    Information("Vous avez sélectionné l'état OGBNC06 sans choix sur le 2035A en zone AK (Recettes-Dépenses)!");
}

// Control mode returns the initial result, passed and without messages. In a normal run the first
// step and the references and window pair each end the run on failure, while ControlerFenetre is
// called even if ControlerReferences failed.
TResultatControlesTDFC TControles::Executer() {
  if (!S.CtrlEDI.empty()) return R;
  ControlerEcrituresEtMiseEnPage();
  if (!R.Passe) return R;
  ControlerReferences();
  ControlerFenetre();
  if (!R.Passe) return R;
  ControlerEtats();
  return R;
}

}  // namespace

TResultatControlesTDFC ControlerAvantGenerationTDFC(const TSaisieControlesTDFC& S) { return TControles(S).Executer(); }

std::string PrefixeRefFiscale(const std::string& Ref) {
  std::string p;
  // Digits are skipped, not treated as an end: "BIC1" gives "BIC", but "IS1A" gives "ISA".
  for (size_t i = 0; i < Ref.size() && i < 10; ++i)
    if (!EstChiffre(Ref[i])) p += Ref[i];
  return p;
}

bool RefFiscaleBienFormee(const std::string& Ref) {
  const std::string p = PrefixeRefFiscale(Ref);
  // The character right after the prefix's length must be a digit, which rejects "BIC" alone and
  // "1BIC". The size comparison protects the index read.
  return Parmi(p, {"BIC", "BA", "BNC", "CFE", "RF", "IS", "ISGROUPE"}) && p.size() < Ref.size() && EstChiffre(Ref[p.size()]);
}

// "SCM" and "SCI" are decided whatever the taxation; the other charts depend on it. For example
// "NOT" gives "IS" under 'S' and "BNC" otherwise. An unknown chart gives an empty prefix and an
// empty text. Texte may be null when the caller wants the prefix alone.
std::string PrefixeRefFiscaleAttendu(const std::string& Plan, char Imposition, std::string* Texte) {
  const bool is = Imposition == 'S';
  const char* prefixe = "";
  if (Plan == "SCM") prefixe = "BIC";
  else if (Plan == "AGR" && !is) prefixe = "BA";
  else if (Plan == "SCI") prefixe = "RF";
  else if (Parmi(Plan, {"BIC", "ASS"}) && !is) prefixe = "BIC";
  else if (Parmi(Plan, {"BIC", "ASS", "AGR", "NOT"}) && is) prefixe = "IS";
  else if (Parmi(Plan, {"BNC", "BNA"}) || (Plan == "NOT" && !is)) prefixe = "BNC";
  if (Texte) *Texte = *prefixe ? Format("Votre code ROF devrait être %s1 !", prefixe) : std::string();
  return prefixe;
}

std::string RefFiscaleAffichee(const std::string& Stockee, const std::string& Plan, char Imposition) {
  // 8 is the length of "ISGROUPE", so "ISGROUPE1" is shown as "IS1". This test must precede the
  // next one, which returns a stored value as it is.
  if (tdfc::Commence(Stockee, "ISGROUPE")) return "IS" + Stockee.substr(8);
  if (!Stockee.empty()) return Stockee;
  const bool is = Imposition == 'S';
  if (Plan == "BIC" || Plan == "AGR") return is ? "IS1" : (Plan == "BIC" ? "BIC1" : "BA1");
  if (Parmi(Plan, {"BNC", "BNA"})) return "BNC1";
  if (Plan == "NOT") return is ? "IS1" : "BNC1";
  if (Plan == "SCI") return "RF1";
  if (Plan == "ASS") return "IS1";
  if (Plan == "SCM") return "BIC1";
  return "";
}

// Run after CalculerChiffresCles, this reads the table left in the temporary database. Unlike that
// method it also keeps the text and the N-1 amount, which the checks need.
TChiffresClesControle LireChiffresClesControle() {
  TChiffresClesControle r;
  if (!KELBdd::ExisteTable(tdfc::Temp(), TGenerationTDFC::TableChiffresCles)) return r;
  // The brackets are needed in the SQL because a bare N-1 would be read as a subtraction; the
  // field is then fetched by its plain name.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      tdfc::Temp(), Format("SELECT REG_CODE, TEXTE, N, [N-1] FROM %s", TGenerationTDFC::TableChiffresCles));
  for (; !q->Eof(); q->Next()) {
    TChiffreCleControle& c = r[q->FieldByName("REG_CODE").AsString()];
    c.Texte = q->FieldByName("TEXTE").AsString();
    // A NULL amount leaves the default value in place, so the grouping is still present in the
    // map.
    if (!q->FieldByName("N").IsNull()) c.N = q->FieldByName("N").AsCurrency();
    if (!q->FieldByName("N-1").IsNull()) c.N1 = q->FieldByName("N-1").AsCurrency();
  }
  return r;
}

}  // namespace kel
