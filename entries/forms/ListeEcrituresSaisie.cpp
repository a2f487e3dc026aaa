// The list of stored entries under a hand-entry screen (see the header).
#include "entries/forms/ListeEcrituresSaisie.h"

#include <algorithm>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/EcrituresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELCodes.h"
#include "foundation/KELValSQL.h"
#include "ui/U_GestionCouleurs.h"

namespace kel {

// The text starts with AND, so it can only follow the statement's WHERE line. The filters can
// overlap: a row with ECR_STATUT 3 and a non-zero ECR_IVOLTA is listed under toeReleve and also
// under toeIPraxova.
std::string ClauseOrigineEcr(TOrigineEcr Origine) {
  switch (Origine) {
    // The reference and the web date are empty (null) on most entries: an empty one must not hide the entry.
    case toeSaisie:
      // Status 0 alone does not settle the origin: rows carrying either marker are taken out here
      // because toeIPraxova and toeJAFO claim them whatever their status.
      return Format("AND ((ECR_STATUT = %d) AND ((ECR_REF IS NULL) OR (ECR_REF <> \"@JAFO\")) AND ((ECR_IVOLTA IS "
                    "NULL) OR (ECR_IVOLTA = 0)))",
                    0);
    case toePaniere: return Format("AND (ECR_STATUT = %d)", 6);
    case toeIPraxova: return Format("AND ((ECR_IVOLTA <> 0) OR (ECR_STATUT = %d))", 5);
    case toeReleve: return Format("AND (ECR_STATUT = %d)", 3);
    case toeJAFO: return Format("AND ((ECR_REF = \"@JAFO\") OR (ECR_STATUT = %d))", 2);
    case toeQuib: return Format("AND (ECR_STATUT = %d)", 4);
    case toeImport: return Format("AND (ECR_STATUT = %d)", 1);
    case toeRobot: return Format("AND (ECR_STATUT = %d)", 7);
    case toeToutes:
    case toeAPI: break;
  }
  return std::string();
}

std::string ClauseFiltreEcr(TFiltreEcr Filtre) {
  switch (Filtre) {
    case tfeVerifier: return "AND (ECR_VERIF = 'O')";
    // Both forms mean unverified: removing a mark writes an empty text (ValeurMarqueVerification),
    // while a null is a row that holds no value at all.
    case tfeNonVerifier: return "AND ((ECR_VERIF IS NULL) OR (ECR_VERIF = ''))";
    case tfeToutes: break;
  }
  return std::string();
}

std::string ExpressionDateTri(const std::string& JnlType) {
  // rfind with position 0 looks at the first character alone, so an empty type is accepted and
  // sorts on the first of the month.
  return JnlType.rfind('P', 0) == 0 ? "DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR)" : "DATESERIAL(ECR_ANNEE, ECR_MOIS, 1)";
}

// The direction applies to the first key alone; the keys after it stay ascending. Column 10 with
// "<" in a "P" journal gives ORDER BY LE_DEB_PIV DESC, DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR),
// LIGNE_ECRITURE.ECR_CODE, LE_ORDRE, which keeps the lines of an entry in order among equal
// amounts.
std::string LigneTriListeEcritures(int32_t Colonne, const std::string& Sens, const std::string& JnlType) {
  static const char* const Colonnes[] = {"LE_CODE",  "",       "LE_PIECE",   "LE_FACTURE", "CPT_CODE",
                                         "TVA_CODE", "LE_LIB", "LE_CODE",    "LE_LET",     "ECR_EXT",
                                         "LE_DEB_PIV", "LE_CRE_PIV", "LE_REGL", "ECR_MON",  "ECR_VERIF"};
  const std::string d = Sens == ">" ? "ASC" : "DESC";
  const std::string e = ExpressionDateTri(JnlType);
  // LE_CODE is the whole sort here, without the date or entry keys. The test has to come before
  // the array is used for the general case, where LE_CODE would be followed by them.
  if (Colonne == 0 || Colonne == 7) return Format("ORDER BY %s %s", Colonnes[Colonne], d);
  // Column 1 has an empty name in the array and is caught here with the out-of-range columns, so
  // the array is not read outside its bounds and no empty name reaches the statement.
  if (Colonne < 2 || Colonne > 14) return Format("ORDER BY %s %s, LIGNE_ECRITURE.ECR_CODE, LE_ORDRE", e, d);
  return Format("ORDER BY %s %s, %s, LIGNE_ECRITURE.ECR_CODE, LE_ORDRE", Colonnes[Colonne], d, e);
}

// Every call yields at least three lines: the SELECT, the WHERE line at index 1 and the sort last.
// LignesSQLRechercheEcr depends on those positions, so a new filter belongs between the WHERE line
// and the sort.
std::vector<std::string> LignesSQLListeEcritures(const TOptionsListeEcritures& Options) {
  std::vector<std::string> l;
  l.push_back(
      "SELECT LIGNE_ECRITURE.ECR_CODE, LE_CODE, LE_RAPP, ECR_ANNEE, ECR_MOIS, ECR_MON, LE_JOUR, JNL_CODE, LE_ORDRE, "
      "LE_PIECE, LE_FACTURE, CPT_CODE, LE_LIB, LE_LET, LE_LETP1, LE_DEB_PIV, LE_CRE_PIV, ECR_EIC, ECR_COL_BLOQUE, "
      "ECR_EXT, ECR_REF, DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) AS LE_DATE, ECR_GED, LE_GED, TVA_CODE, "
      "LE_LET_PARTIEL, LE_REGL, LE_TAUX, LE_DEB_ORG, LE_CRE_ORG, ECR_IVOLTA, LE_NOTE, ECR_NOTE, ECR_DATE_VAL, "
      "ECR_ENCOURS, ECR_VERIF, LE_URL, ECR_URL FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = "
      "LIGNE_ECRITURE.ECR_CODE ");
  // The year and month are parameters, but the closing day is written into the text from Options.
  // The values bound to :A and :M must therefore be those of Options: for February 2024 the text
  // holds DATESERIAL(:A, :M, 29), which would be the wrong end for another month. A month outside
  // 1 to 12 gives day 0 without asking NbJoursMois.
  if (Options.MoisEnCours)
    l.push_back("WHERE (JNL_CODE = :JNL) AND ((ECR_ANNEE = :A) AND (ECR_MOIS = :M)) ");
  else
    l.push_back(Format("WHERE (JNL_CODE = :JNL) AND (DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) <= DATESERIAL(:A, :M, "
                       "%d)) ",
                       Options.Mois >= 1 && Options.Mois <= 12 ? KELDateHeure::NbJoursMois(Options.Mois, Options.Annee)
                                                               : 0));
  if (const std::string o = ClauseOrigineEcr(Options.Origine); !o.empty()) l.push_back(o);
  if (const std::string v = ClauseFiltreEcr(Options.Verification); !v.empty()) l.push_back(v);
  // Code 0 counts as a real code and is left out too; a negative value is what turns the exclusion
  // off.
  if (Options.EcrCodeExclu >= 0) l.push_back(Format(" AND (ECRITURE.ECR_CODE <> %d)", Options.EcrCodeExclu));
  l.push_back(LigneTriListeEcritures(Options.ColonneTri, Options.Sens, Options.JnlType));
  return l;
}

// ---- Search ----------------------------------------------------------------------------------------------------

std::string ConditionRechercheEcr(TTypeRechercheEcr Type, const std::string& Texte, bool MultiDevise,
                                  int32_t AnneeCourante) {
  switch (Type) {
    case treDate: {
      std::vector<std::string> p(1);
      // Cuts the text at each "/", keeping empty parts: "5/3/24" gives three parts, and an empty
      // text gives one, which the count test below refuses.
      for (const char c : Trim(Texte)) {
        if (c == '/')
          p.emplace_back();
        else
          p.back() += c;
      }
      int32_t j = 0, m = 0, a = AnneeCourante;
      if (p.size() < 2 || p.size() > 3 || !TryStrToInt(Trim(p[0]), j) || !TryStrToInt(Trim(p[1]), m) ||
          (p.size() == 3 && !TryStrToInt(Trim(p[2]), a)))
        return std::string();
      // A two-digit year falls in the 2000s: "5/3/24" searches 5 March 2024 and "5/3/99" searches
      // 2099. It runs after the parts are read, so it also applies to AnneeCourante when the text
      // has no year.
      if (a < 100) a += 2000;
      // The month and year ranges are tested before VerifDate is called; the upper limit of the
      // day, which depends on the month, is left to it.
      if (j < 1 || m < 1 || m > 12 || a < 1 || a > 9999 || !KELDateHeure::VerifDate(a, m, j)) return std::string();
      return Format(" AND (DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) = DATESERIAL(%d, %d, %d)) ", a, m, j);
    }
    case treSomme: {
      Currency montant;
      if (!TryStrToCurr(Trim(Texte), montant)) return std::string();
      const std::string n = KELValSQL::Monnaie(montant);
      // The amount has to be equal to a debit or a credit, not close to it. With several
      // currencies the _ORG columns are compared as well, so a line is found by either of its
      // amounts.
      if (MultiDevise)
        return Format(" AND ((LE_DEB_ORG = %s) OR (LE_CRE_ORG = %s) OR (LE_DEB_PIV = %s) OR (LE_CRE_PIV = %s))", n, n,
                      n, n);
      return Format(" AND ((LE_DEB_PIV = %s) OR (LE_CRE_PIV = %s))", n, n);
    }
    case trePiece:
    case treFacture:
    case treCompte:
    case treLibelle: {
      const char* colonne = Type == trePiece ? "LE_PIECE" : Type == treFacture ? "LE_FACTURE"
                            : Type == treCompte                  ? "CPT_CODE"
                                                                 : "LE_LIB";
      // The text is not trimmed, unlike a date or an amount, so a leading blank counts in the
      // match. A "*" in it keeps its role as a wildcard: a typed "*" becomes "**", the search for
      // all accounts that LignesSQLRechercheEcr reorders.
      return Format(" AND (%s LIKE %s)", colonne, KELValSQLJet::Instance().Texte(Texte + "*"));
    }
  }
  return std::string();
}

std::vector<std::string> LignesSQLRechercheEcr(const std::vector<std::string>& LignesListe,
                                               const std::string& Condition, TTypeRechercheEcr Type,
                                               const std::string& Texte, bool JournalPiece, int32_t NatureJnl) {
  std::vector<std::string> l = LignesListe;
  // A list without the expected structure is returned unchanged, since index 1 could not be told
  // to be the WHERE line.
  if (l.size() < 3) return l;
  l[1] += Condition;
  // The new keys go in front of the list's own sort, which is kept behind them. For nature 1,
  // "ORDER BY LE_PIECE ASC, ..." becomes "ORDER BY" F* accounts, then 6* accounts, then LE_PIECE
  // ASC and the rest.
  if (Type == treCompte && Texte == "*" && JournalPiece && (NatureJnl == 1 || NatureJnl == 2)) {
    std::string& tri = l.back();
    const size_t by = tri.find("BY");
    const std::string suite = by == std::string::npos ? std::string() : tri.substr(by + 2);
    // A match is true (1) on every store: matches first is a descending order.
    tri = (NatureJnl == 1 ? " ORDER BY CPT_CODE LIKE \"F*\" DESC, CPT_CODE LIKE \"6*\" DESC,"
                          : " ORDER BY CPT_CODE LIKE \"C*\" DESC, CPT_CODE LIKE \"7*\" DESC,") +
          suite;
  }
  return l;
}

// ---- Sort titles -------------------------------------------------------------------------------------------------

std::string TitreSansTri(const std::string& Titre) {
  std::string t = Titre;
  if (const size_t p = t.find('>'); p != std::string::npos) t.erase(p);
  if (const size_t p = t.find('<'); p != std::string::npos) t.erase(p);
  return t;
}

std::string SensApresClicTitre(int32_t Colonne, int32_t ColonneTri, const std::string& SensTri) {
  if (Colonne != ColonneTri) return ">";
  return SensTri == ">" ? "<" : ">";
}

// ---- Drawing ------------------------------------------------------------------------------------------------------

TTraitsCelluleEcr TraitsCelluleListe(int32_t Colonne, int32_t PremiereColonne, int32_t DerniereColonne,
                                     bool LigneCurseur, int32_t LeOrdre, int32_t ColonneTri, const std::string& JnlType) {
  TTraitsCelluleEcr t;
  if (LigneCurseur) {
    t.CadreHaut = t.CadreBas = true;
    t.CadreGauche = Colonne == PremiereColonne;
    t.CadreDroit = Colonne == DerniereColonne;
  }
  const bool piece = JnlType.rfind('P', 0) == 0;
  // In columns 0 and 13 the piece-journal condition is part of the test; the other three columns
  // ignore the journal type.
  const bool triParEcriture =
      ((ColonneTri == 0 || ColonneTri == 13) && piece) || ColonneTri == 1 || ColonneTri == 2 || ColonneTri == 11;
  t.Separateur = triParEcriture && LeOrdre == 0;
  return t;
}

std::string LienGEDLigneListe(const std::string& JnlType, const std::string& LeGed, const std::string& EcrGed) {
  if (JnlType.rfind('B', 0) == 0) return LeGed.empty() ? EcrGed : LeGed;
  if (JnlType.rfind('P', 0) == 0) return EcrGed.empty() ? LeGed : EcrGed;
  return std::string();
}

TRenduCelluleEcr RenduCelluleListe(int32_t Colonne, const TLigneListeEcr& Ligne, const TEtatListeEcr& Etat) {
  TRenduCelluleEcr r;
  TDateTime date = 0;
  // A row whose day, month and year make no date skips the end-of-exercise colour instead of
  // raising an error.
  const bool dateValide = TryEncodeDate(Ligne.Annee, Ligne.Mois, Ligne.Jour, date);
  // From here to the entry state, each test that holds replaces the background set before it, so
  // the order of these lines is the order of priority. A row after the end of the exercise that
  // also has a web date is violet, not yellow, and a value date covers the red of a blocked entry.
  if (dateValide && Etat.FinExercice != 0 && date > Etat.FinExercice) r.Fond = TGestionCouleur::StringToColorVR("JAUNE_VR");
  if (Ligne.Ivolta != 0) r.Fond = TGestionCouleur::StringToColorVR("VIOLET_VR");
  if (!Ligne.ColBloque.empty()) r.Fond = TGestionCouleur::StringToColorVR("ROUGE_VR");
  if (Ligne.DateVal != 0) r.Fond = TGestionCouleur::StringToColorVR("ORANGE_VR");
  // The lock has to reach the last day of the row's month. With a lock on 31 March 2024 the March
  // rows turn red; with one on 15 March they do not. The month range is tested first because
  // NbJoursMois and EncodeDate are called with it.
  if (Etat.BlocageEntreprise != 0 && Ligne.Mois >= 1 && Ligne.Mois <= 12 &&
      Etat.BlocageEntreprise >= EncodeDate(Ligne.Annee, Ligne.Mois, KELDateHeure::NbJoursMois(Ligne.Mois, Ligne.Annee)))
    r.Fond = TGestionCouleur::StringToColorVR("ROUGE_VR");
  const bool choisie = Etat.Selection != nullptr &&
                       std::find(Etat.Selection->begin(), Etat.Selection->end(), Ligne.EcrCode) != Etat.Selection->end();
  // A blocked entry keeps its red while the grid has not the focus.
  if (choisie && (Etat.Focus || Ligne.ColBloque.empty())) {
    r.Fond = clHighlight;
    r.Police = clWhite;
  }
  // Tested last so that the entry open for correction stays visible even when selected. The font
  // is set again because the selection may have left it white, unreadable on silver.
  if (Etat.NumEcr != -1 && Ligne.EcrCode == Etat.NumEcr) {
    r.Fond = clSilver;
    r.Police = clWindowText;
  }
  switch (Colonne) {
    case 0: r.Marque = choisie; break;
    case 7: r.Marque = !NoteListeEcritures(Ligne.NoteLigne, Ligne.NoteEcriture).empty(); break;
    case 8: r.Texte = Ligne.LetP1 ? Ligne.Let + "*" : Ligne.Let; break;
    case 9: r.Marque = Ligne.Ext; break;
    case 12: r.Texte = EstReglementActif(Ligne.CptCode, Etat.NatureJnl) ? Ligne.Regl : std::string(); break;
    case 13:
      r.Texte = Ligne.Mon;
      // This replaces the font colour chosen above, so the currency letter keeps its green or red
      // on a selected row.
      r.Police = Ligne.Mon == "E" ? clGreen : clRed;
      break;
    case 14: r.Marque = Ligne.Verif == "O"; break;
    case 18:
      if (EstLienGED(LienGEDLigneListe(Etat.JnlType, Ligne.LeGed, Ligne.EcrGed)))
        r.Image = ImageListeGED;
      else if (EstReferenceRUZ(Ligne.EcrGed) || (Etat.UrlPiece && (!Trim(Ligne.LeUrl).empty() || !Trim(Ligne.EcrUrl).empty())))
        r.Image = ImageListePlanComptable;
      r.Marque = r.Image >= 0;
      // Returning here keeps the document image: the common ending would replace it with
      // ImageListeOK, as Marque is set.
      return r;
    default: break;
  }
  if (r.Marque) r.Image = ImageListeOK;
  return r;
}

// ---- Selection ----------------------------------------------------------------------------------------------------

void SelectionnerEcritureListe(std::vector<int32_t>& Selection, int32_t Code, bool Vider, bool Basculer) {
  // Emptying comes before the test on the code, so a negative code with Vider clears the
  // selection. It also means a code given with Vider is added again even with Basculer.
  if (Vider) Selection.clear();
  if (Code < 0) return;
  const auto p = std::find(Selection.begin(), Selection.end(), Code);
  // With {12, 15}, toggling 12 leaves {15}; toggling 15 after that changes nothing, because one
  // code remains.
  if (p == Selection.end())
    Selection.push_back(Code);
  else if (Basculer && Selection.size() > 1)
    Selection.erase(p);
}

// ---- Verification mark -----------------------------------------------------------------------------------------------

std::string ValeurMarqueVerification(const std::string& VerifCourante) {
  return VerifCourante == "O" ? std::string() : std::string("O");
}

void MarquerVerificationEcritures(const std::vector<int32_t>& Selection, const std::string& Valeur) {
  if (Selection.empty()) return;
  TKELDataBase& base = DataModuleBDDCompta().DatabaseD_COMPTA();
  // The block is opened after the test for an empty selection and before the try, so a failure to
  // open it does not lead to a rollback of a block that was not started. The updates name the
  // database by its alias; it has to be the one that base stands for, or the rollback would not
  // cover them.
  base.DebutBlocTransactionnel(false);
  try {
    for (const int32_t code : Selection)
      KELBdd::ExecuterSQL("DB_D_COMPTA", Format("UPDATE ECRITURE SET ECR_VERIF = %s WHERE (ECR_CODE = %d)",
                                                KELValSQLJet::Instance().Texte(Valeur), code));
  } catch (...) {
    // A mark is all the selection's or none of it.
    base.AnnulerBlocTransactionnel();
    // Rethrown so that the caller learns that no mark was written.
    throw;
  }
  base.FinBlocTransactionnel();
}

std::string LibelleMarqueVerification(size_t NbSelection, bool CouranteVerifiee) {
  if (NbSelection > 1)
    return CouranteVerifiee ? "Retirer la vérification des écritures sélectionnées"
                            : "Marquer comme vérifiées les écritures sélectionnées";
  // An empty selection falls through to the marking caption, even when the cursor's entry is
  // verified.
  if (NbSelection == 1 && CouranteVerifiee) return "Retirer la vérification de l'écriture sélectionnée";
  return "Marquer comme vérifiée l'écriture sélectionnée";
}

std::string NoteListeEcritures(const std::string& NoteLigne, const std::string& NoteEcriture) {
  // Emptiness is judged after formatting and trimming, so a line memo made of blanks gives way to
  // the entry's note. Column 7's mark and the hint both use this result, which keeps them in
  // agreement.
  const std::string note = Trim(KELMemo::Formater(NoteLigne));
  return note.empty() ? Trim(KELMemo::Formater(NoteEcriture)) : note;
}

std::string BulleListeEcritures(const std::string& NoteLigne, const std::string& NoteEcriture) {
  const std::string note = NoteListeEcritures(NoteLigne, NoteEcriture);
  if (!note.empty()) return "Note de l'écriture : " + note;
  return "Affichage du journal jusqu'à la date de l'écriture en cours (date inférieure ou égale)";
}

}  // namespace kel
